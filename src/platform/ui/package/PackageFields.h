#pragma once
// The field tables of the UI package file's records. Each table is one function template over a
// side: FieldWriter puts every field in order, FieldReader takes them back in the same order
// (and checks what it reads), so the writer and the reader of a record cannot drift apart. A
// table that branches on a field it has just passed sees the written value on both sides.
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
    /// An enumeration stored as one byte below `count`.
    template <class E>
    void Enum(const E& v, uint8_t /*count*/, const char* /*what*/) { Byte(v); }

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
    /// Refuses (PackageFormatError "unknown <what> <n>") a byte at or past `count`.
    template <class E>
    void Enum(E& v, uint8_t count, const char* what) {
        const uint8_t n = r_.ReadByte();
        if (n >= count) throw PackageFormatError(std::string("unknown ") + what + " " + std::to_string(n));
        v = static_cast<E>(n);
    }

private:
    ByteReader& r_;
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

}  // namespace stalwyn::ui::fields
