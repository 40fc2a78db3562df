// The package file: what the source packs reads back whole; corrupt and random bytes are refused
// with an error and register nothing; a component's display list can be scanned from its raw
// data without building it.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "FixturePackages.h"
#include "UiFixture.h"
#include "platform/ui/package/PackageCodec.h"

namespace stalwyn::test {
namespace {

using namespace ui;

// The tests turn JSON source into package bytes, or encode a hand-built PackageData, and then
// either decode the bytes directly or register them with UIPackage and look items up. Failures
// arrive in three ways: PackageSourceError for bad JSON source, PackageFormatError for bytes that
// cannot be read or lists that cannot be written, and a null package with an error text from
// AddPackage. Registered packages and variables are static state of UIPackage, so the order of
// adding, setting and removing matters within a test.
class PackageTest : public UiTest {};

TEST_F(PackageTest, TheSourceReadsBackWhole) {
    const auto bytes = PackPackageSource(kCommonSource);
    const DecodedPackage d = DecodePackage(bytes);
    EXPECT_EQ(d.data.name, "Common");
    EXPECT_EQ(d.data.id, "cmn1");
    EXPECT_EQ(d.data.version, 3);
    ASSERT_EQ(d.data.items.size(), 7u);
    // Items and children keep their source order, and the indices here rely on it: 1 is "icon", 5
    // is "Main", and child 3 of "Main" is "busyText". Inserting an entry into the fixture shifts
    // them.
    const ItemData& icon = d.data.items[1];
    EXPECT_EQ(icon.type, PackageItemType::Image);
    EXPECT_TRUE(icon.image.hasScale9);
    EXPECT_EQ(icon.image.scale9[2], 56);
    EXPECT_FLOAT_EQ(icon.image.drawRect[0], 128);
    EXPECT_FLOAT_EQ(icon.image.uv[2], 0.75f);
    const ComponentData& main = *d.data.items[5].component;
    ASSERT_EQ(main.children.size(), 10u);
    const ObjectData& busy = main.children[3];
    EXPECT_EQ(busy.type, ObjectType::Text);
    EXPECT_EQ(busy.text, "please wait");
    // The source gives "#FF0000" with no alpha, and the colour reads back fully opaque.
    EXPECT_EQ(busy.format.color, 0xFF0000FFu);
    // The source has no outline key; the flag follows from an outlineWidth of 2.
    EXPECT_TRUE(busy.format.outline);
    EXPECT_TRUE(busy.format.strikethrough);
    EXPECT_EQ(busy.gearPages, std::vector<std::string>{"1"});
    EXPECT_TRUE(main.children[4].format.password);
    ASSERT_EQ(main.transitions.size(), 1u);
    EXPECT_EQ(main.transitions[0].items.size(), 3u);
    EXPECT_EQ(d.data.variables[0].first, "buttonCommond");
}

TEST_F(PackageTest, EllipsisTextsAndComboBoxItemsReadBack) {
    const auto bytes = PackPackageSource(R"json({"id": "e1", "name": "E", "items": [
      {"type": "component", "id": "c0", "name": "Combo", "extension": "combobox", "width": 100, "height": 20},
      {"type": "component", "id": "m0", "name": "Main", "width": 100, "height": 100, "children": [
        {"type": "text", "name": "t", "format": {"autoSize": "ellipsis"}},
        {"type": "combobox", "src": "c0", "name": "pick", "text": "x",
         "items": [{"title": "Low", "name": "low"}, {"title": "High", "name": "high", "url": "ui://e1i0"}]}]}]})json");
    const DecodedPackage decoded = DecodePackage(bytes);
    const ComponentData& main = *decoded.data.items[1].component;
    EXPECT_EQ(main.children[0].format.autoSize, 4);
    const ObjectData& pick = main.children[1];
    ASSERT_EQ(pick.items.size(), 2u);
    EXPECT_EQ(pick.items[1].title, "High");
    EXPECT_EQ(pick.items[1].name, "high");
    EXPECT_EQ(pick.items[1].url, "ui://e1i0");
    EXPECT_EQ(pick.text, "x");
}

TEST_F(PackageTest, OlderPackagesCarryNoDistanceFieldTextFields) {
    std::string source = kCommonSource;
    // The searched text is 12 characters long, which is the length replaced. If the fixture's
    // version or its spacing changes, find returns npos and replace throws std::out_of_range.
    source.replace(source.find("\"version\": 3"), 12, "\"version\": 2");
    const DecodedPackage d = DecodePackage(PackPackageSource(source));
    const ObjectData& busy = d.data.items[5].component->children[3];
    // The source still asks for strikethrough, but version 2 does not carry it. The outline does
    // survive, so only the newer fields are dropped.
    EXPECT_FALSE(busy.format.strikethrough);
    EXPECT_TRUE(busy.format.outline);
}

TEST_F(PackageTest, ListsTheirCountCannotHoldAreRefusedByTheWriter) {
    // A count written short would misread every field after it.
    const auto refused = [](PackageData p, const std::string& message) {
        // Compares the whole message, so a list refused for another reason fails the case. An
        // exception of another type is not caught and fails the test.
        SCOPED_TRACE(message);
        try {
            EncodePackage(p);
            ADD_FAILURE() << "written";
        } catch (const PackageFormatError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    };
    // Each case gets a component of its own: items share theirs by pointer.
    const auto packageWith = [](const std::function<void(ComponentData&)>& fill) {
        PackageData p;
        p.id = "p1";
        p.name = "P";
        ItemData component;
        component.type = PackageItemType::Component;
        component.component = std::make_shared<ComponentData>();
        fill(*component.component);
        p.items.push_back(component);
        return p;
    };
    refused(packageWith([](ComponentData& c) { c.children.emplace_back().relations.resize(256); }),
            "more than 255 relations");
    // The limit itself must still work: 255 relations are written and read back, one fewer than
    // the refused case.
    const auto most = packageWith([](ComponentData& c) { c.children.emplace_back().relations.resize(255); });
    EXPECT_EQ(DecodePackage(EncodePackage(most)).data.items[0].component->children[0].relations.size(), 255u);

    PackageData variables = packageWith([](ComponentData&) {});
    // One more than 65535, the largest value of an unsigned 16-bit number.
    variables.variables.resize(65536);
    refused(variables, "more than 65535 variables");

    refused(packageWith([](ComponentData& c) { c.controllers.emplace_back().pages.resize(65536); }),
            "more than 65535 pages");
}

TEST_F(PackageTest, EveryTruncationIsRefusedAndRegistersNothing) {
    const auto bytes = PackPackageSource(kCommonSource);
    // Stops one byte short of the full size, so the complete package is not among the refused
    // inputs; it is added after the loop.
    for (size_t len = 0; len < bytes.size(); ++len) {
        // Declared inside the loop so that a message from a shorter prefix cannot satisfy the
        // check for this one.
        std::string error;
        auto pkg = UIPackage::AddPackage(std::vector<uint8_t>(bytes.begin(), bytes.begin() + len), "ui/", nullptr, &error);
        ASSERT_EQ(pkg, nullptr) << "length " << len;
        ASSERT_NE(error.find("refused"), std::string::npos);
    }
    // Has to come before the full package is added, as that one does register.
    EXPECT_TRUE(UIPackage::GetPackages().empty());
    EXPECT_TRUE(UIPackage::AddPackage(bytes, "ui/", nullptr));
}

TEST_F(PackageTest, RandomBytesAndFlippedBytesNeverCrashTheReader) {
    const auto good = PackPackageSource(kCommonSource);
    // A fixed seed makes mt19937 yield the same sequence on each run, so a failing round can be
    // repeated.
    std::mt19937 rng(20261228);
    // Even rounds are noise and odd rounds are flips, 1000 of each. The bound at the end therefore
    // equals the number of noise rounds and asks nothing of the flips.
    int refused = 0;
    for (int round = 0; round < 2000; ++round) {
        std::vector<uint8_t> bytes;
        if (round % 2 == 0) {
            // Noise after a valid signature, so the reader gets past the first check.
            bytes.assign(good.begin(), good.begin() + 8);
            const size_t n = rng() % 512;
            for (size_t i = 0; i < n; ++i) bytes.push_back(static_cast<uint8_t>(rng()));
        } else {
            bytes = good;
            // Makes one to four single-bit flips. Two may hit the same bit and cancel out, so a
            // round can end with the original bytes and decode normally.
            for (int flips = 1 + static_cast<int>(rng() % 4); flips > 0; --flips)
                bytes[rng() % bytes.size()] ^= static_cast<uint8_t>(1u << (rng() % 8));
        }
        // PackageFormatError is the one accepted failure. Any other exception leaves the loop and
        // fails the test.
        try {
            DecodePackage(bytes);
        } catch (const PackageFormatError&) {
            ++refused;
        }
    }
    // Flips inside texts or numbers still decode; noise never does.
    EXPECT_GE(refused, 1000);
}

TEST_F(PackageTest, ImagesLoadTheirTexturesThroughTheResourceLoader) {
    std::vector<std::string> asked;
    // The callback only notes what was asked for and puts nothing into the item. The texture
    // checked below therefore gets its size and uv from the package data, and has no native
    // texture.
    auto pkg = AddSource(kCommonSource, [&](const std::string& name, const std::string& ext, const std::string& type,
                                            PackageItem& item) {
        asked.push_back(name + ext + ":" + type);
        (void)item;  // answers later
    });
    ASSERT_TRUE(pkg);
    PackageItem* icon = UIPackage::GetItemByURL("ui://cmn1i1");
    ASSERT_NE(icon, nullptr);
    // The same item is reachable by package id followed directly by item id, "cmn1" + "i1", and by
    // names split with a slash.
    EXPECT_EQ(UIPackage::GetItemByURL("ui://Common/icon"), icon);
    auto tex = pkg->GetItemAsset(*icon);
    ASSERT_TRUE(tex);
    // The second request returns the same texture without asking the loader again, which is why
    // asked holds a single entry.
    EXPECT_EQ(pkg->GetItemAsset(*icon), tex);
    EXPECT_EQ(asked, std::vector<std::string>{"ui/atlas0.png:Texture"});
    EXPECT_EQ(tex->width, 64);
    // The source gives uv as two corners, so the width is 0.75 - 0.5 = 0.25.
    EXPECT_FLOAT_EQ(tex->uvRect.width, 0.25f);
    EXPECT_FALSE(tex->nativeTexture());
    bool released = false;
    // Removing the package releases the texture even though the test still holds it in tex.
    tex->AddReleaseListener([&](NTexture* t) { released = t == tex.get(); });
    UIPackage::RemovePackage("Common");
    EXPECT_TRUE(released);
    EXPECT_EQ(UIPackage::GetItemByURL("ui://cmn1i1"), nullptr);
}

// Reads the names of a component's direct children the way a background preload does: block 2,
// then per child block 0 (type, source item, source package, id, name).
TEST_F(PackageTest, TheDisplayListScansFromRawDataAndLeavesThePositionAlone) {
    auto pkg = AddSource(kCommonSource);
    PackageItem* main = pkg->GetItemByName("Main");
    ASSERT_TRUE(main && main->hasRawData());
    ByteReader raw = main->rawData();
    // A position other than zero, so that restoring it at the end can be told apart from a reader
    // left at the start.
    raw.setPosition(3);
    const size_t saved = raw.position();
    ASSERT_TRUE(raw.Seek(0, kComponentDisplayList));
    const uint16_t count = raw.ReadUshort();
    std::vector<std::string> names;
    std::vector<std::string> loaderUrls;
    for (uint16_t i = 0; i < count; ++i) {
        // Each child is preceded by its length in bytes, counted from just after the length field.
        // Both the seeks into the child's blocks and the jump to the next child are based on
        // start.
        const uint16_t len = raw.ReadUshort();
        const size_t start = raw.position();
        ASSERT_TRUE(raw.Seek(start, kObjectBase));
        const uint8_t type = raw.ReadByte();
        // ReadByte moved past the type. Going back one byte lets the skip of 5 count from the
        // start of the block, over the type and the two source fields.
        raw.setPosition(raw.position() - 1);
        raw.Skip(5);
        raw.ReadS();  // id
        names.push_back(raw.ReadText());
        // The url is the first field of a loader's setup block. This seek leaves the position in
        // another block, so it has to come after the name is read.
        if (type == static_cast<uint8_t>(ObjectType::Loader) && raw.Seek(start, kObjectSetup))
            loaderUrls.push_back(raw.ReadText());
        // An absolute jump, so it lands on the next child however much of this one was read.
        raw.setPosition(start + len);
    }
    raw.setPosition(saved);
    EXPECT_EQ(names.size(), 10u);
    EXPECT_EQ(names[0], "img_bgFullScreen");
    EXPECT_EQ(loaderUrls, std::vector<std::string>{"ui://cmn1i1"});
    EXPECT_EQ(raw.position(), 3u);
}

TEST_F(PackageTest, NumbersOfTheWrongKindAreSourceErrorsNamingTheKey) {
    const auto component = [](const std::string& child) {
        return R"({"name": "P", "items": [{"type": "component", "id": "c", "children": [)" + child + "]}]}";
    };
    // Columns count from 1 and point at the start of the bad token. In the first case the wrapper
    // adds 70 characters before the child and the number is the child's 28th, giving column 98. In
    // the second, the indentation inside the raw string counts: 12 spaces, then the key, the colon
    // and a space put the number at column 24, so reindenting that text breaks the case.
    struct Case {
        std::string text;
        std::string message;  // a part of the error's text
    } cases[] = {
        {component(R"({"type": "image", "width": 1e309})"),
         "items[0].children[0].width: not JSON at line 1, column 98: number overflow parsing '1e309'"},
        {R"({"name": "P",
            "version": 1e309})", "package.version: not JSON at line 2, column 24: number overflow"},
        {R"({"name": "P", "items": [{"id": "a"},]})", "items[1]: not JSON at line 1, column 37: syntax error"},
        {component(R"({"type": "image", "width": 1e10})"), "width: expected an integer from -2147483648"},
        {component(R"({"type": "image", "x": 2.5})"), "x: expected a whole number, got 2.5"},
        {component(R"({"type": "image", "alpha": "half"})"), "alpha: expected a number"},
        {component(R"({"type": "image", "visible": 1})"), "visible: expected true or false"},
        {R"({"name": "P", "version": 70000})", "package.version: expected an integer from 0 to 65535"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParsePackageSource(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const PackageSourceError& e) {
            // Searches for a part of the message, as several cases leave out the path or the end
            // of the text.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A whole number written as a float is a whole number.
    EXPECT_NO_THROW(ParsePackageSource(component(R"({"type": "image", "width": 100.0})")));
}

TEST_F(PackageTest, SourceErrorsNameTheKey) {
    EXPECT_THROW(ParsePackageSource("{"), PackageSourceError);
    try {
        // The key "colour" is unknown. It must be refused and not skipped, and the error must name
        // both the key and the child that holds it.
        ParsePackageSource(R"({"name": "P", "items": [{"type": "component", "id": "c", "children": [{"type": "image", "colour": 1}]}]})");
        FAIL();
    } catch (const PackageSourceError& e) {
        EXPECT_NE(std::string(e.what()).find("colour"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("children[0]"), std::string::npos);
    }
}

TEST_F(PackageTest, PackageVariablesAreDefaultsTheScriptsMayOverride) {
    // Set before the package is added, so the package finds the name taken and leaves the value
    // alone.
    UIPackage::SetVar("buttonCommond", "event:/mine");
    AddSource(kCommonSource);
    EXPECT_EQ(UIPackage::GetVar("buttonCommond"), "event:/mine");
    // Package defaults are applied when a package is added. Clearing the variables is not enough
    // to bring the default back, so the package is removed and added again.
    UIPackage::ClearVars();
    UIPackage::RemoveAllPackages();
    AddSource(kCommonSource);
    EXPECT_EQ(UIPackage::GetVar("buttonCommond"), "event:/ui/click");
    EXPECT_FALSE(UIPackage::GetVar("missing"));
}

}  // namespace
}  // namespace stalwyn::test
