#pragma once
// Package sources the toolkit tests build their fixtures from.

namespace stalwyn::test {

/// "Common": images, a button, a label item, a progress bar and a view "Main" with a controller,
/// a gear, a transition, a list, loaders, texts and a group.
inline constexpr const char* kCommonSource = R"json({
  "id": "cmn1", "name": "Common", "version": 3,
  "variables": {"buttonCommond": "event:/ui/click"},
  "items": [
    {"type": "image", "id": "i0", "name": "img_bg", "file": "bg.png", "width": 1920, "height": 1080},
    {"type": "image", "id": "i1", "name": "icon", "file": "atlas0.png", "width": 64, "height": 32,
     "scale9": [4, 4, 56, 24], "drawRect": [128, 0, 64, 32], "uv": [0.5, 0.0, 0.75, 0.125]},
    {"type": "component", "id": "b0", "name": "CheckButton", "extension": "button", "mode": "check",
     "width": 120, "height": 40,
     "controllers": [{"name": "button", "pages": ["up", "down"]}],
     "children": [{"type": "text", "name": "title", "width": 120, "height": 40, "format": {"size": 20, "autoSize": "none"}}]},
    {"type": "component", "id": "r0", "name": "Item", "extension": "button", "width": 200, "height": 50,
     "children": [{"type": "text", "name": "title", "format": {"autoSize": "none"}, "width": 200, "height": 50}]},
    {"type": "component", "id": "p0", "name": "Bar", "extension": "progressbar", "width": 300, "height": 20,
     "titleType": "valueAndMax",
     "children": [{"type": "graph", "name": "bar", "width": 300, "height": 20},
                  {"type": "text", "name": "title", "format": {"autoSize": "none"}, "width": 300, "height": 20}]},
    {"type": "component", "id": "m0", "name": "Main", "width": 1920, "height": 1080, "customData": "autoResize=true",
     "controllers": [{"name": "c_state", "pages": ["normal", "busy"]}],
     "children": [
       {"type": "image", "src": "i0", "name": "img_bgFullScreen"},
       {"type": "loader", "name": "img_bgFullScreenLoader", "url": "ui://cmn1i1", "width": 64, "height": 64},
       {"type": "button", "src": "b0", "name": "check", "x": 100, "y": 100},
       {"type": "text", "name": "busyText", "text": "please wait", "gear": {"controller": "c_state", "pages": ["1"]},
        "format": {"font": "", "size": 24, "color": "#FF0000", "outlineWidth": 2, "strikethrough": true}},
       {"type": "input", "name": "password", "x": 10, "y": 500, "width": 300, "height": 40,
        "format": {"password": true, "maxLength": 6, "prompt": "PIN", "autoSize": "none"}},
       {"type": "list", "name": "list", "x": 1000, "y": 100, "width": 200, "height": 400, "lineGap": 10,
        "defaultItem": "ui://cmn1r0", "items": [{"title": "first"}, {"title": "second", "name": "two"}]},
       {"type": "progressbar", "src": "p0", "name": "bar", "x": 10, "y": 900, "value": 30, "max": 60},
       {"type": "group", "name": "g", "id": "g"},
       {"type": "graph", "name": "a", "x": 10, "y": 10, "width": 10, "height": 10, "group": "g"},
       {"type": "graph", "name": "b", "x": 40, "y": 30, "width": 20, "height": 20, "group": "g"}
     ],
     "transitions": [{"name": "show", "items": [
       {"time": 0, "target": "check", "type": "alpha", "label": "begin",
        "tween": {"duration": 0.5, "ease": "linear", "start": 0, "end": 1}},
       {"time": 0.5, "target": "check", "type": "xy", "value": [300, 400], "label": "moved"},
       {"time": 0.5, "type": "sound", "value": "event:/ui/whoosh"}]}]},
    {"type": "component", "id": "loop", "name": "Loop", "width": 10, "height": 10,
     "children": [{"type": "component", "src": "loop", "name": "self"}]}
  ]
})json";

}  // namespace stalwyn::test
