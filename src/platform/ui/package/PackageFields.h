#pragma once
// The field tables of the UI package file's records. Each table is one function template over a
// side: FieldWriter puts every field in order, FieldReader takes them back in the same order
// (and checks what it reads), so the writer and the reader of a record cannot drift apart. A
// table that branches on a field it has just passed sees the written value on both sides.
#include <cstdint>
#include <string>

#include "platform/ui/package/ByteReader.h"
#include "platform/ui/package/PackageModel.h"

namespace stalwyn::ui::fields {

class FieldWriter {
public:
    explicit FieldWriter(ByteWriter& w) : w_(w) {}
    template <class T>
    void Byte(const T& v) { w_.WriteByte(static_cast<uint8_t>(v)); }
    void Bool(const bool& v) { w_.WriteBool(v); }
    template <class T>
    void Short(const T& v) { w_.WriteShort(static_cast<int16_t>(v)); }
    void Int(const int32_t& v) { w_.WriteInt(v); }
    void Float(const float& v) { w_.WriteFloat(v); }
    void Color(const Rgba& v) { w_.WriteColor(v); }
    void Text(const std::string& v) { w_.WriteS(v); }
    /// A text that may be missing: empty is written as no string.
    void OptionalText(const std::string& v) {
        if (v.empty()) w_.WriteNullS();
        else w_.WriteS(v);
    }
    /// A list behind its 16-bit count, each element through `each(side, element)`; a list the
    /// count cannot hold is refused (PackageFormatError "more than 65535 <what>") rather than
    /// written with a count that would misread everything after it.
    template <class List, class Each>
    void List16(const List& list, const char* what, Each&& each) {
        if (list.size() > 0xFFFF) throw PackageFormatError(std::string("more than 65535 ") + what);
        w_.WriteUshort(static_cast<uint16_t>(list.size()));
        for (const auto& element : list) each(*this, element);
    }
    /// The same behind an 8-bit count ("more than 255 <what>").
    template <class List, class Each>
    void List8(const List& list, const char* what, Each&& each) {
        if (list.size() > 0xFF) throw PackageFormatError(std::string("more than 255 ") + what);
        w_.WriteByte(static_cast<uint8_t>(list.size()));
        for (const auto& element : list) each(*this, element);
    }
    /// An enumeration stored as one byte below `count`.
    template <class E>
    void Enum(const E& v, uint8_t /*count*/, const char* /*what*/) { Byte(v); }
    /// Whether the block holds more fields: a writer always writes them.
    bool More() const { return true; }

private:
    ByteWriter& w_;
};

class FieldReader {
public:
    explicit FieldReader(ByteReader& r) : r_(r) {}
    template <class T>
    void Byte(T& v) { v = static_cast<T>(r_.ReadByte()); }
    void Bool(bool& v) { v = r_.ReadBool(); }
    template <class T>
    void Short(T& v) { v = r_.ReadShort(); }
    void Int(int32_t& v) { v = r_.ReadInt(); }
    void Float(float& v) { v = r_.ReadFloat(); }
    void Color(Rgba& v) { v = r_.ReadColor(); }
    void Text(std::string& v) { v = r_.ReadText(); }
    void OptionalText(std::string& v) { v = r_.ReadText(); }
    template <class List, class Each>
    void List16(List& list, const char* /*what*/, Each&& each) {
        ReadList(list, r_.ReadUshort(), each);
    }
    template <class List, class Each>
    void List8(List& list, const char* /*what*/, Each&& each) {
        ReadList(list, r_.ReadByte(), each);
    }
    /// Refuses (PackageFormatError "unknown <what> <n>") a byte at or past `count`.
    template <class E>
    void Enum(E& v, uint8_t count, const char* what) {
        const uint8_t n = r_.ReadByte();
        if (n >= count) throw PackageFormatError(std::string("unknown ") + what + " " + std::to_string(n));
        v = static_cast<E>(n);
    }
    /// Where the current block ends, for fields older files do not have.
    void LimitTo(size_t end) { end_ = end; }
    /// Whether the block holds more fields before its end.
    bool More() const { return r_.position() < end_; }

private:
    template <class List, class Each>
    void ReadList(List& list, size_t n, Each& each) {
        for (size_t i = 0; i < n; ++i) {
            typename List::value_type element{};
            each(*this, element);
            list.push_back(std::move(element));
        }
    }

    ByteReader& r_;
    size_t end_ = SIZE_MAX;
};

template <class Side, class Value>
void ValueFields(Side& io, Value& v) {
    for (auto& f : v.f) io.Float(f);
    io.Bool(v.b);
    io.Text(v.s);
}

template <class Side, class Format>
void TextFormatFields(Side& io, Format& f, ObjectType type, uint16_t version) {
    io.Text(f.font);
    io.Short(f.size);
    io.Color(f.color);
    io.Byte(f.align);
    io.Byte(f.valign);
    io.Short(f.lineSpacing);
    io.Short(f.letterSpacing);
    io.Bool(f.ubb);
    io.Byte(f.autoSize);
    io.Bool(f.underline);
    io.Bool(f.italic);
    io.Bool(f.bold);
    io.Bool(f.singleLine);
    io.Bool(f.outline);
    if (f.outline) {
        io.Color(f.outlineColor);
        io.Float(f.outlineWidth);
    }
    io.Bool(f.shadow);
    if (f.shadow) {
        io.Color(f.shadowColor);
        io.Float(f.shadowX);
        io.Float(f.shadowY);
    }
    io.Bool(f.templateVars);
    if (version >= 3) {
        io.Bool(f.strikethrough);
        io.Float(f.faceDilate);
        io.Float(f.outlineSoftness);
        io.Float(f.underlaySoftness);
    }
    if (type == ObjectType::InputText) {
        io.Text(f.prompt);
        io.Text(f.restrict);
        io.Int(f.maxLength);
        io.Int(f.keyboardType);
        io.Bool(f.password);
    }
}

/// A transition's own fields (its items follow, each in a length-prefixed slice).
template <class Side, class Transition>
void TransitionFields(Side& io, Transition& t) {
    io.Text(t.name);
    io.Bool(t.autoPlay);
    io.Int(t.autoPlayTimes);
    io.Float(t.autoPlayDelay);
}

template <class Side, class Item>
void TransitionItemFields(Side& io, Item& d) {
    io.Float(d.time);
    io.Text(d.target);
    io.Enum(d.type, kTransitionActionCount, "transition action");
    io.Text(d.label);
    io.Bool(d.tween);
    if (d.tween) {
        io.Float(d.duration);
        io.Byte(d.ease);
        io.Int(d.repeat);
        io.Bool(d.yoyo);
        ValueFields(io, d.start);
        ValueFields(io, d.end);
    } else {
        ValueFields(io, d.start);
    }
}

/// The base block of a display-list object.
template <class Side, class Object>
void ObjectBaseFields(Side& io, Object& o) {
    io.Enum(o.type, kObjectTypeCount, "object type");
    io.OptionalText(o.src);
    io.OptionalText(o.pkg);
    io.Text(o.id);
    io.Text(o.name);
    io.Int(o.x);
    io.Int(o.y);
    io.Int(o.width);
    io.Int(o.height);
    io.Float(o.scaleX);
    io.Float(o.scaleY);
    io.Float(o.pivotX);
    io.Float(o.pivotY);
    io.Bool(o.pivotAsAnchor);
    io.Float(o.alpha);
    io.Float(o.rotation);
    io.Bool(o.visible);
    io.Bool(o.touchable);
    io.Bool(o.grayed);
    io.Int(o.sortingOrder);
    io.OptionalText(o.customData);
    io.Text(o.group);
}

/// The gear block of a display-list object: its controller and the pages it shows on.
template <class Side, class Object>
void ObjectGearFields(Side& io, Object& o) {
    io.Text(o.gearController);
    io.List16(o.gearPages, "gear pages", [](auto& side, auto& page) { side.Text(page); });
}

/// Two texts in a row: a (id, name) or (name, value) pair.
inline constexpr auto TextPairFields = [](auto& side, auto& pair) {
    side.Text(pair.first);
    side.Text(pair.second);
};

/// The relations block of a display-list object.
template <class Side, class Object>
void ObjectRelationFields(Side& io, Object& o) {
    io.List8(o.relations, "relations", [](auto& side, auto& relation) {
        side.Text(relation.target);
        side.Byte(relation.type);
    });
}

/// The overrides block of a display-list object (what a component's extension shows).
template <class Side, class Object>
void ObjectOverrideFields(Side& io, Object& o) {
    io.Text(o.title);
    io.Text(o.icon);
    io.Bool(o.selected);
    io.Text(o.relatedController);
    io.Text(o.relatedPage);
    io.Float(o.min);
    io.Float(o.max);
    io.Float(o.value);
}

/// One item of a list or a combo box.
inline constexpr auto ListItemFields = [](auto& side, auto& item) {
    side.Text(item.url);
    side.Text(item.title);
    side.Text(item.name);
};

/// The setup block of a display-list object: the fields of its type.
template <class Side, class Object>
void ObjectSetupFields(Side& io, Object& o, uint16_t version) {
    switch (o.type) {
        case ObjectType::Loader:
            io.Text(o.url);
            io.Byte(o.align);
            io.Byte(o.valign);
            io.Byte(o.fill);
            io.Bool(o.autoSize);
            io.Color(o.color);
            break;
        case ObjectType::Image:
        case ObjectType::MovieClip:
            io.Color(o.color);
            io.Byte(o.flip);
            io.Byte(o.fillMethod);
            io.Float(o.fillAmount);
            io.Bool(o.playing);
            io.Int(o.frame);
            break;
        case ObjectType::Graph:
            io.Byte(o.shape);
            io.Int(o.lineSize);
            io.Color(o.lineColor);
            io.Color(o.fillColor);
            io.Float(o.cornerRadius);
            break;
        case ObjectType::Group:
            io.Byte(o.layout);
            io.Int(o.lineGap);
            io.Int(o.columnGap);
            io.Bool(o.excludeInvisibles);
            break;
        case ObjectType::List:
            io.Byte(o.layout);
            io.Int(o.lineGap);
            io.Int(o.columnGap);
            io.Int(o.lineCount);
            io.Int(o.columnCount);
            io.Text(o.defaultItem);
            io.Bool(o.virtualList);
            io.List16(o.items, "list items", ListItemFields);
            break;
        case ObjectType::ComboBox:
            // Packages written before combo boxes kept their items have nothing here.
            if (io.More()) io.List16(o.items, "list items", ListItemFields);
            break;
        default:
            if (o.type == ObjectType::Text || o.type == ObjectType::RichText ||
                o.type == ObjectType::InputText)
                TextFormatFields(io, o.format, o.type, version);
            break;
    }
}

/// The property block of a component.
template <class Side, class Component>
void ComponentPropertyFields(Side& io, Component& c) {
    io.Int(c.width);
    io.Int(c.height);
    io.Float(c.pivotX);
    io.Float(c.pivotY);
    io.Bool(c.pivotAsAnchor);
    io.Bool(c.clip);
    io.Bool(c.opaque);
    io.OptionalText(c.customData);
    io.Enum(c.extension, kObjectTypeCount, "component extension");
}

/// The extension block of a component (button, combo box, progress bar and slider fields).
template <class Side, class Component>
void ComponentExtensionFields(Side& io, Component& c) {
    io.Byte(c.buttonMode);
    io.Text(c.sound);
    io.Float(c.soundVolume);
    io.Byte(c.titleType);
    io.Bool(c.reverse);
    io.Text(c.dropdown);
    io.Short(c.visibleItemCount);
}

/// One controller of a component (in its own length-prefixed slice).
template <class Side, class Controller>
void ControllerFields(Side& io, Controller& c) {
    io.Text(c.name);
    io.List16(c.pages, "pages", TextPairFields);
    io.Short(c.selected);
}

/// The package's description block.
template <class Side, class Package>
void PackageInfoFields(Side& io, Package& p) {
    io.Text(p.id);
    io.Text(p.name);
    io.List16(p.dependencies, "dependencies", TextPairFields);
}

/// The package's variables block.
template <class Side, class Package>
void PackageVariableFields(Side& io, Package& p) {
    io.List16(p.variables, "variables", TextPairFields);
}

/// The fields every package item starts with.
template <class Side, class Item>
void ItemHeadFields(Side& io, Item& item) {
    io.Enum(item.type, kPackageItemTypeCount, "item type");
    io.Text(item.id);
    io.Text(item.name);
    io.Text(item.file);
    io.Bool(item.exported);
    io.Int(item.width);
    io.Int(item.height);
}

/// The fields of an image or a movie clip item after its head (a component's data follows as
/// raw bytes, which the codec places itself).
template <class Side, class Item>
void ItemTypeFields(Side& io, Item& item) {
    switch (item.type) {
        case PackageItemType::Image:
            io.Bool(item.image.hasScale9);
            if (item.image.hasScale9)
                for (auto& v : item.image.scale9) io.Int(v);
            io.Bool(item.image.scaleByTile);
            for (auto& v : item.image.drawRect) io.Float(v);
            for (auto& v : item.image.uv) io.Float(v);
            io.Bool(item.image.rotated);
            break;
        case PackageItemType::MovieClip:
            io.Float(item.interval);
            io.Int(item.frameCount);
            // Older packages end the item here.
            if (io.More()) {
                io.Bool(item.swing);
                io.Float(item.repeatDelay);
                io.List16(item.frames, "movie clip frames", [](auto& side, auto& frame) {
                    side.Text(frame.sprite);
                    side.Float(frame.delay);
                });
            }
            break;
        default:
            break;
    }
}

}  // namespace stalwyn::ui::fields
