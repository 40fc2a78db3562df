#include "platform/ui/package/PackageCodec.h"

#include <cstring>

#include "platform/ui/package/PackageFields.h"

namespace stalwyn::ui {

namespace {

// --- encoding ------------------------------------------------------------------------------------

void WriteObject(ByteWriter& w, const ObjectData& o, uint16_t version) {
    const size_t table = w.BeginBlocks(kObjectBlockCount);
    w.MarkBlock(table, kObjectBase);
    fields::FieldWriter io(w);
    fields::ObjectBaseFields(io, o);

    if (!o.gearController.empty()) {
        w.MarkBlock(table, kObjectGear);
        fields::ObjectGearFields(io, o);
    }
    if (!o.relations.empty()) {
        w.MarkBlock(table, kObjectRelations);
        w.WriteByte(static_cast<uint8_t>(o.relations.size()));
        for (const auto& r : o.relations) {
            w.WriteS(r.target);
            w.WriteByte(r.type);
        }
    }
    w.MarkBlock(table, kObjectOverrides);
    fields::ObjectOverrideFields(io, o);

    w.MarkBlock(table, kObjectSetup);
    fields::ObjectSetupFields(io, o, version);
    if (o.text) {
        w.MarkBlock(table, kObjectText);
        w.WriteS(*o.text);
    }
}

void WriteTransition(ByteWriter& w, const TransitionData& t) {
    fields::FieldWriter io(w);
    fields::TransitionFields(io, t);
    w.WriteUshort(static_cast<uint16_t>(t.items.size()));
    for (const auto& item : t.items) {
        const size_t len = w.BeginLength16();
        fields::TransitionItemFields(io, item);
        w.EndLength16(len);
    }
}

void CheckCount(size_t n, const char* what) {
    if (n > 0xFFFF) throw PackageFormatError(std::string("more than 65535 ") + what);
}

// --- decoding ------------------------------------------------------------------------------------

template <class E>
E ReadEnum(ByteReader& r, uint8_t count, const char* what) {
    E v{};
    fields::FieldReader(r).Enum(v, count, what);
    return v;
}

TransitionData ReadTransition(ByteReader& r) {
    TransitionData t;
    fields::FieldReader io(r);
    fields::TransitionFields(io, t);
    const uint16_t count = r.ReadUshort();
    for (uint16_t i = 0; i < count; ++i) {
        ByteReader item = r.Slice(r.ReadUshort());
        fields::FieldReader itemIo(item);
        TransitionItemData d;
        fields::TransitionItemFields(itemIo, d);
        t.items.push_back(std::move(d));
    }
    return t;
}

}  // namespace

std::vector<uint8_t> EncodeComponent(const ComponentData& c, ByteWriter& w, uint16_t version) {
    ByteWriter out(w.strings());
    const size_t table = out.BeginBlocks(kComponentBlockCount);
    out.MarkBlock(table, kComponentProps);
    fields::FieldWriter io(out);
    fields::ComponentPropertyFields(io, c);

    out.MarkBlock(table, kComponentControllers);
    CheckCount(c.controllers.size(), "controllers");
    out.WriteUshort(static_cast<uint16_t>(c.controllers.size()));
    for (const auto& ctrl : c.controllers) {
        const size_t len = out.BeginLength16();
        out.WriteS(ctrl.name);
        CheckCount(ctrl.pages.size(), "pages");
        out.WriteUshort(static_cast<uint16_t>(ctrl.pages.size()));
        for (const auto& [id, name] : ctrl.pages) {
            out.WriteS(id);
            out.WriteS(name);
        }
        out.WriteShort(ctrl.selected);
        out.EndLength16(len);
    }

    out.MarkBlock(table, kComponentDisplayList);
    CheckCount(c.children.size(), "children");
    out.WriteUshort(static_cast<uint16_t>(c.children.size()));
    for (const auto& child : c.children) {
        const size_t len = out.BeginLength16();
        WriteObject(out, child, version);
        out.EndLength16(len);
    }

    out.MarkBlock(table, kComponentTransitions);
    CheckCount(c.transitions.size(), "transitions");
    out.WriteUshort(static_cast<uint16_t>(c.transitions.size()));
    for (const auto& t : c.transitions) {
        const size_t len = out.BeginLength32();
        WriteTransition(out, t);
        out.EndLength32(len);
    }

    out.MarkBlock(table, kComponentExtension);
    fields::ComponentExtensionFields(io, c);
    return std::move(out.bytes());
}

std::vector<uint8_t> EncodePackage(const PackageData& p) {
    auto strings = std::make_shared<StringTable>();
    ByteWriter w(strings);
    for (uint8_t b : kPackageMagic) w.WriteByte(b);
    w.WriteUshort(kPackageFormatVersion);
    w.WriteUshort(p.version);
    const size_t table = w.BeginBlocks(kPackageBlockCount);

    w.MarkBlock(table, kBlockInfo);
    w.WriteS(p.id);
    w.WriteS(p.name);
    CheckCount(p.dependencies.size(), "dependencies");
    w.WriteUshort(static_cast<uint16_t>(p.dependencies.size()));
    for (const auto& [id, name] : p.dependencies) {
        w.WriteS(id);
        w.WriteS(name);
    }

    w.MarkBlock(table, kBlockItems);
    CheckCount(p.items.size(), "items");
    w.WriteUshort(static_cast<uint16_t>(p.items.size()));
    for (const auto& item : p.items) {
        const size_t len = w.BeginLength32();
        w.WriteByte(static_cast<uint8_t>(item.type));
        w.WriteS(item.id);
        w.WriteS(item.name);
        w.WriteS(item.file);
        w.WriteBool(item.exported);
        w.WriteInt(item.width);
        w.WriteInt(item.height);
        switch (item.type) {
            case PackageItemType::Image:
                w.WriteBool(item.image.hasScale9);
                if (item.image.hasScale9)
                    for (int v : item.image.scale9) w.WriteInt(v);
                w.WriteBool(item.image.scaleByTile);
                for (float v : item.image.drawRect) w.WriteFloat(v);
                for (float v : item.image.uv) w.WriteFloat(v);
                w.WriteBool(item.image.rotated);
                break;
            case PackageItemType::MovieClip:
                w.WriteFloat(item.interval);
                w.WriteInt(item.frameCount);
                break;
            case PackageItemType::Component: {
                static const ComponentData empty;
                const auto raw = EncodeComponent(item.component ? *item.component : empty, w, p.version);
                w.WriteUint(static_cast<uint32_t>(raw.size()));
                w.WriteBytes(raw);
                break;
            }
            default:
                break;
        }
        w.EndLength32(len);
    }

    w.MarkBlock(table, kBlockVariables);
    CheckCount(p.variables.size(), "variables");
    w.WriteUshort(static_cast<uint16_t>(p.variables.size()));
    for (const auto& [name, value] : p.variables) {
        w.WriteS(name);
        w.WriteS(value);
    }

    // The string table goes last: every reference above has been interned by now.
    w.MarkBlock(table, kBlockStrings);
    w.WriteUint(static_cast<uint32_t>(strings->list.size()));
    for (const auto& s : strings->list) {
        if (s.size() > 0xFFFF) throw PackageFormatError("a string longer than 65535 bytes");
        w.WriteUshort(static_cast<uint16_t>(s.size()));
        for (char ch : s) w.WriteByte(static_cast<uint8_t>(ch));
    }
    return std::move(w.bytes());
}

ObjectData DecodeObject(ByteReader& r, uint16_t version) {
    ObjectData o;
    const size_t table = r.position();
    if (!r.Seek(table, kObjectBase)) throw PackageFormatError("object without its base block");
    fields::FieldReader io(r);
    fields::ObjectBaseFields(io, o);

    if (r.Seek(table, kObjectGear)) {
        fields::ObjectGearFields(io, o);
    }
    if (r.Seek(table, kObjectRelations)) {
        const uint8_t n = r.ReadByte();
        for (uint8_t i = 0; i < n; ++i) {
            RelationData rel;
            rel.target = r.ReadText();
            rel.type = r.ReadByte();
            o.relations.push_back(std::move(rel));
        }
    }
    if (r.Seek(table, kObjectOverrides)) fields::ObjectOverrideFields(io, o);
    if (r.Seek(table, kObjectSetup)) {
        // The setup block ends where the text block begins, or with the record.
        const size_t at = r.position();
        size_t end = r.length();
        if (r.Seek(table, kObjectText)) end = r.position();
        r.setPosition(at);
        io.LimitTo(end);
        fields::ObjectSetupFields(io, o, version);
        io.LimitTo(SIZE_MAX);
    }
    if (r.Seek(table, kObjectText)) o.text = r.ReadText();
    r.setPosition(table);
    return o;
}

ComponentData DecodeComponent(ByteReader& r, uint16_t version) {
    const size_t saved = r.position();
    ComponentData c;
    if (!r.Seek(0, kComponentProps)) throw PackageFormatError("component without its property block");
    fields::FieldReader io(r);
    fields::ComponentPropertyFields(io, c);

    if (r.Seek(0, kComponentControllers)) {
        const uint16_t n = r.ReadUshort();
        for (uint16_t i = 0; i < n; ++i) {
            ByteReader d = r.Slice(r.ReadUshort());
            ControllerData ctrl;
            ctrl.name = d.ReadText();
            const uint16_t pages = d.ReadUshort();
            for (uint16_t p = 0; p < pages; ++p) {
                std::string id = d.ReadText();
                std::string name = d.ReadText();
                ctrl.pages.emplace_back(std::move(id), std::move(name));
            }
            ctrl.selected = d.ReadShort();
            c.controllers.push_back(std::move(ctrl));
        }
    }
    if (r.Seek(0, kComponentDisplayList)) {
        const uint16_t n = r.ReadUshort();
        for (uint16_t i = 0; i < n; ++i) {
            ByteReader d = r.Slice(r.ReadUshort());
            c.children.push_back(DecodeObject(d, version));
        }
    }
    if (r.Seek(0, kComponentTransitions)) {
        const uint16_t n = r.ReadUshort();
        for (uint16_t i = 0; i < n; ++i) {
            ByteReader d = r.Slice(r.ReadUint());
            c.transitions.push_back(ReadTransition(d));
        }
    }
    if (r.Seek(0, kComponentExtension)) fields::ComponentExtensionFields(io, c);
    r.setPosition(saved);
    return c;
}

DecodedPackage DecodePackage(std::vector<uint8_t> input) {
    DecodedPackage out;
    auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(input));
    out.bytes = bytes;
    ByteReader r(bytes, 0, bytes->size());
    for (uint8_t b : kPackageMagic)
        if (r.remaining() == 0 || r.ReadByte() != b) throw PackageFormatError("not a UI package (bad signature)");
    const uint16_t format = r.ReadUshort();
    if (format != kPackageFormatVersion)
        throw PackageFormatError("unsupported UI package format " + std::to_string(format));
    out.data.version = r.ReadUshort();
    const size_t table = r.position();

    if (!r.Seek(table, kBlockStrings)) throw PackageFormatError("package without a string table");
    auto strings = std::make_shared<std::vector<std::string>>();
    const uint32_t count = r.ReadUint();
    if (count > kMaxStrings) throw PackageFormatError("string table too large");
    // Each string takes at least its 2-byte length: a count the data cannot hold is refused
    // before anything is allocated for it.
    if (count > r.remaining() / 2) throw PackageFormatError("string table longer than the package");
    strings->reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint16_t len = r.ReadUshort();
        ByteReader s = r.Slice(len);
        std::string text(len, '\0');
        for (uint16_t k = 0; k < len; ++k) text[k] = static_cast<char>(s.ReadByte());
        strings->push_back(std::move(text));
    }
    out.strings = strings;
    r.setStrings(strings);

    if (!r.Seek(table, kBlockInfo)) throw PackageFormatError("package without its description block");
    out.data.id = r.ReadText();
    out.data.name = r.ReadText();
    if (out.data.name.empty()) throw PackageFormatError("package without a name");
    const uint16_t deps = r.ReadUshort();
    for (uint16_t i = 0; i < deps; ++i) {
        std::string id = r.ReadText();
        std::string name = r.ReadText();
        out.data.dependencies.emplace_back(std::move(id), std::move(name));
    }

    if (r.Seek(table, kBlockItems)) {
        const uint16_t n = r.ReadUshort();
        for (uint16_t i = 0; i < n; ++i) {
            ByteReader d = r.Slice(r.ReadUint());
            ItemData item;
            item.type = ReadEnum<PackageItemType>(d, kPackageItemTypeCount, "item type");
            item.id = d.ReadText();
            item.name = d.ReadText();
            item.file = d.ReadText();
            item.exported = d.ReadBool();
            item.width = d.ReadInt();
            item.height = d.ReadInt();
            std::pair<size_t, size_t> range{0, 0};
            switch (item.type) {
                case PackageItemType::Image:
                    item.image.hasScale9 = d.ReadBool();
                    if (item.image.hasScale9)
                        for (int& v : item.image.scale9) v = d.ReadInt();
                    item.image.scaleByTile = d.ReadBool();
                    for (float& v : item.image.drawRect) v = d.ReadFloat();
                    for (float& v : item.image.uv) v = d.ReadFloat();
                    item.image.rotated = d.ReadBool();
                    break;
                case PackageItemType::MovieClip:
                    item.interval = d.ReadFloat();
                    item.frameCount = d.ReadInt();
                    break;
                case PackageItemType::Component: {
                    const uint32_t len = d.ReadUint();
                    // Where the raw data lies in the whole file: the item reader's own start plus
                    // its position.
                    const size_t itemStart = r.position() - d.length();
                    ByteReader raw = d.Slice(len);
                    range = {itemStart + d.position() - len, len};
                    item.component = std::make_shared<ComponentData>(DecodeComponent(raw, out.data.version));
                    break;
                }
                default:
                    break;
            }
            out.componentRanges.push_back(range);
            out.data.items.push_back(std::move(item));
        }
    }
    if (r.Seek(table, kBlockVariables)) {
        const uint16_t n = r.ReadUshort();
        for (uint16_t i = 0; i < n; ++i) {
            std::string name = r.ReadText();
            std::string value = r.ReadText();
            out.data.variables.emplace_back(std::move(name), std::move(value));
        }
    }
    return out;
}

}  // namespace stalwyn::ui
