/*
 * Converts package data to bytes and back, with field functions of the same names serving both
 * directions, so the two sides keep the same field order. Packages, components and objects each
 * start with an offset table, and their parts are reached through it. Records in lists carry a
 * length in front, from which decoding cuts a slice for each one. Encoding fills the string table
 * as it goes and writes it last, while decoding must load it first, since the other blocks refer
 * to it by index.
 */
#include "platform/ui/package/PackageCodec.h"

#include <cstring>

#include "platform/ui/package/PackageFields.h"

namespace stalwyn::ui {

namespace {

// --- encoding ------------------------------------------------------------------------------------

void CheckCount(size_t n, const char* what) {
    // Counts are stored in two bytes; without this check the cast would turn 65536 into 0 and the
    // reader would lose the whole list.
    if (n > 0xFFFF) throw PackageFormatError(std::string("more than 65535 ") + what);
}

// Writes one object record at the writer's current position. Gear and relation blocks are left out
// when there is nothing to store, and their zero offsets tell DecodeObject to keep the defaults.
// The text block has to follow the setup block directly, because the decoder takes its start as
// the end of the setup data.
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
        fields::ObjectRelationFields(io, o);
    }
    w.MarkBlock(table, kObjectOverrides);
    fields::ObjectOverrideFields(io, o);

    w.MarkBlock(table, kObjectSetup);
    fields::ObjectSetupFields(io, o, version);
    // Tests whether a text is present, not whether it has characters: an empty text still gets its
    // block and comes back as an empty text instead of none.
    if (o.text) {
        w.MarkBlock(table, kObjectText);
        w.WriteS(*o.text);
    }
}

void WriteTransition(ByteWriter& w, const TransitionData& t) {
    fields::FieldWriter io(w);
    fields::TransitionFields(io, t);
    CheckCount(t.items.size(), "transition items");
    w.WriteUshort(static_cast<uint16_t>(t.items.size()));
    for (const auto& item : t.items) {
        // Each item has its own length, so the reader lands on the next item even if the field
        // functions don't consume all of this one.
        const size_t len = w.BeginLength16();
        fields::TransitionItemFields(io, item);
        w.EndLength16(len);
    }
}


// --- decoding ------------------------------------------------------------------------------------

TransitionData ReadTransition(ByteReader& r) {
    TransitionData t;
    fields::FieldReader io(r);
    fields::TransitionFields(io, t);
    const uint16_t count = r.ReadUshort();
    for (uint16_t i = 0; i < count; ++i) {
        // The length is read first as the argument, then Slice takes that many bytes after it.
        // Reading fields past the item's end throws instead of running into the next item.
        ByteReader item = r.Slice(r.ReadUshort());
        fields::FieldReader itemIo(item);
        TransitionItemData d;
        fields::TransitionItemFields(itemIo, d);
        t.items.push_back(std::move(d));
    }
    return t;
}

}  // namespace

// Builds a component in a writer of its own, so its offset table sits at position 0, where
// DecodeComponent looks for it. From w only the string table is used; no bytes are added to it,
// and the caller appends the returned data. Sharing that table is what makes the string references
// inside valid for the whole package.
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
        fields::ControllerFields(io, ctrl);
        out.EndLength16(len);
    }

    out.MarkBlock(table, kComponentDisplayList);
    CheckCount(c.children.size(), "children");
    out.WriteUshort(static_cast<uint16_t>(c.children.size()));
    for (const auto& child : c.children) {
        // A child record is limited to 65535 bytes by its two-byte length; EndLength16 throws
        // beyond that.
        const size_t len = out.BeginLength16();
        WriteObject(out, child, version);
        out.EndLength16(len);
    }

    out.MarkBlock(table, kComponentTransitions);
    CheckCount(c.transitions.size(), "transitions");
    out.WriteUshort(static_cast<uint16_t>(c.transitions.size()));
    for (const auto& t : c.transitions) {
        // Transitions use a four-byte length, so a long one isn't bound by the 65535 byte limit of
        // controllers and children.
        const size_t len = out.BeginLength32();
        WriteTransition(out, t);
        out.EndLength32(len);
    }

    out.MarkBlock(table, kComponentExtension);
    fields::ComponentExtensionFields(io, c);
    // bytes() returns a reference to the writer's member, so without the move the whole buffer
    // would be copied.
    return std::move(out.bytes());
}

// Writes signature, format version, data version and offset table in that order, which
// DecodePackage reads back at the same places before it can seek to any block.
std::vector<uint8_t> EncodePackage(const PackageData& p) {
    auto strings = std::make_shared<StringTable>();
    ByteWriter w(strings);
    for (uint8_t b : kPackageMagic) w.WriteByte(b);
    w.WriteUshort(kPackageFormatVersion);
    w.WriteUshort(p.version);
    const size_t table = w.BeginBlocks(kPackageBlockCount);

    fields::FieldWriter io(w);
    w.MarkBlock(table, kBlockInfo);
    fields::PackageInfoFields(io, p);

    w.MarkBlock(table, kBlockItems);
    CheckCount(p.items.size(), "items");
    w.WriteUshort(static_cast<uint16_t>(p.items.size()));
    for (const auto& item : p.items) {
        const size_t len = w.BeginLength32();
        fields::ItemHeadFields(io, item);
        fields::ItemTypeFields(io, item);
        if (item.type == PackageItemType::Component) {
            // A component item without data is encoded as a default component, because the decoder
            // expects a length and a property block for every item of this type.
            static const ComponentData empty;
            const auto raw = EncodeComponent(item.component ? *item.component : empty, w, p.version);
            w.WriteUint(static_cast<uint32_t>(raw.size()));
            w.WriteBytes(raw);
        }
        w.EndLength32(len);
    }

    w.MarkBlock(table, kBlockVariables);
    fields::PackageVariableFields(io, p);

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

// Expects the reader at the record's offset table and puts it back there at the end, so the caller
// has to move past the record itself; DecodeComponent does so by passing a slice. Only the base
// block is required.
ObjectData DecodeObject(ByteReader& r, uint16_t version) {
    ObjectData o;
    const size_t table = r.position();
    if (!r.Seek(table, kObjectBase)) throw PackageFormatError("object without its base block");
    fields::FieldReader io(r);
    fields::ObjectBaseFields(io, o);

    if (r.Seek(table, kObjectGear)) {
        fields::ObjectGearFields(io, o);
    }
    if (r.Seek(table, kObjectRelations)) fields::ObjectRelationFields(io, o);
    if (r.Seek(table, kObjectOverrides)) fields::ObjectOverrideFields(io, o);
    if (r.Seek(table, kObjectSetup)) {
        // The setup block ends where the text block begins, or with the record.
        const size_t at = r.position();
        size_t end = r.length();
        if (r.Seek(table, kObjectText)) end = r.position();
        // The seek above served only to find the end. In a record of 200 bytes with setup at 120
        // and text at 180, the limit is 180; without a text block it is 200.
        r.setPosition(at);
        io.LimitTo(end);
        fields::ObjectSetupFields(io, o, version);
        io.LimitTo(SIZE_MAX);
    }
    if (r.Seek(table, kObjectText)) o.text = r.ReadText();
    r.setPosition(table);
    return o;
}

// The reader must cover exactly one component, since the offset table is looked up at position 0
// of its window. Only the property block is required; other absent blocks leave their lists empty.
// The caller's position is restored on success.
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
            fields::FieldReader controllerIo(d);
            ControllerData ctrl;
            fields::ControllerFields(controllerIo, ctrl);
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
            // Four-byte length here, two-byte lengths in the lists above, matching
            // EncodeComponent.
            ByteReader d = r.Slice(r.ReadUint());
            c.transitions.push_back(ReadTransition(d));
        }
    }
    if (r.Seek(0, kComponentExtension)) fields::ComponentExtensionFields(io, c);
    r.setPosition(saved);
    return c;
}

// Takes over the input and keeps it in a shared buffer that is also handed out in the result, so
// the component ranges can be applied to it later. Bad signatures, other format versions and
// missing required blocks throw PackageFormatError.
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
    // Has to happen before any slice is taken: a slice receives the string table its parent holds
    // at that moment.
    r.setStrings(strings);

    if (!r.Seek(table, kBlockInfo)) throw PackageFormatError("package without its description block");
    fields::FieldReader io(r);
    fields::PackageInfoFields(io, out.data);
    if (out.data.name.empty()) throw PackageFormatError("package without a name");

    if (r.Seek(table, kBlockItems)) {
        const uint16_t n = r.ReadUshort();
        for (uint16_t i = 0; i < n; ++i) {
            ByteReader d = r.Slice(r.ReadUint());
            fields::FieldReader itemIo(d);
            itemIo.LimitTo(d.length());
            ItemData item;
            fields::ItemHeadFields(itemIo, item);
            fields::ItemTypeFields(itemIo, item);
            // An item that isn't a component keeps {0, 0}, so componentRanges has one entry per
            // item and shares its indices.
            std::pair<size_t, size_t> range{0, 0};
            if (item.type == PackageItemType::Component) {
                const uint32_t len = d.ReadUint();
                // Where the raw data lies in the whole file: the item reader's own start plus its
                // position.
                const size_t itemStart = r.position() - d.length();
                ByteReader raw = d.Slice(len);
                // r starts at byte 0 of the file, so its positions are file offsets. If r stands
                // at 600 after a 100-byte item, the item starts at 500; with 60 raw bytes ending
                // at item position 100, the range is {540, 60}.
                range = {itemStart + d.position() - len, len};
                item.component = std::make_shared<ComponentData>(DecodeComponent(raw, out.data.version));
            }
            out.componentRanges.push_back(range);
            out.data.items.push_back(std::move(item));
        }
    }
    if (r.Seek(table, kBlockVariables)) fields::PackageVariableFields(io, out.data);
    return out;
}

}  // namespace stalwyn::ui
