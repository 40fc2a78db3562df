// docs/CONTENT.md names everything content can say: with every type of the client registered,
// each type content can create or fill (components, data classes, value records, and the bases
// whose fields they inherit) has its row in the page's type index, and each field content can set
// is named on its type's row. The rule is written at the top of the page; on failure the test
// prints the rows to add in the page's own form.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "client/ContentReaders.h"
#include "platform/reflect/TypeRegistry.h"

namespace stalwyn::test {
namespace {

constexpr const char* kIndexHeading = "## Content type index";

/// Type name to the text of its row in the index section.
std::map<std::string, std::string> IndexRows() {
    std::ifstream in(std::string(STALWYN_SOURCE_DIR) + "/docs/CONTENT.md");
    std::map<std::string, std::string> rows;
    bool inIndex = false;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("## ")) inIndex = line == kIndexHeading;
        if (!inIndex || !line.starts_with("| `")) continue;
        const size_t end = line.find('`', 3);
        if (end == std::string::npos) continue;
        rows[line.substr(3, end - 3)] = line;
    }
    return rows;
}

bool Settable(const reflect::FieldInfo& f) {
    return !f.isStatic && !f.readOnly && (f.set || f.setRecord);
}

/// Whether content creates objects of `type` (or fills it, for a record).
bool ContentType(const reflect::TypeRegistry& registry, const reflect::TypeInfo& type) {
    if (type.isRecord) return true;
    if (!type.factory) return false;
    return registry.IsA(type.name, "Component") || registry.IsA(type.name, "ScriptableObject");
}

TEST(ContentDocs, TheTypeIndexNamesEveryContentTypeAndEveryFieldContentCanSet) {
    InstallContentReaders();
    const auto& registry = reflect::TypeRegistry::Get();
    // The content types and every registered base they inherit fields from.
    std::set<std::string> documented;
    for (const auto& type : registry.types()) {
        if (!ContentType(registry, *type)) continue;
        documented.insert(type->name);
        for (const reflect::TypeInfo* base = registry.Find(type->baseName); base != nullptr;
             base = registry.Find(base->baseName))
            for (const auto& f : base->fields)
                if (Settable(f)) documented.insert(base->name);
    }
    ASSERT_GT(documented.size(), 100u);

    const auto rows = IndexRows();
    std::ostringstream missing;
    int gaps = 0;
    for (const std::string& name : documented) {
        const reflect::TypeInfo* type = registry.Find(name);
        std::vector<std::string> fields;
        for (const auto& f : type->fields)
            if (Settable(f)) fields.push_back(f.name);
        const auto row = rows.find(name);
        std::vector<std::string> absent;
        for (const auto& f : fields)
            if (row == rows.end() || row->second.find("`" + f + "`") == std::string::npos)
                absent.push_back(f);
        if (row != rows.end() && absent.empty()) continue;
        ++gaps;
        missing << (row == rows.end() ? "no row: " : "fields missing from its row: ") << "| `"
                << name << "` | " << (type->baseName.empty() ? "—" : "`" + type->baseName + "`")
                << " | ";
        for (size_t i = 0; i < absent.size(); ++i) missing << (i ? ", `" : "`") << absent[i] << "`";
        if (absent.empty()) missing << "—";
        missing << " |\n";
    }
    EXPECT_EQ(gaps, 0) << "docs/CONTENT.md, section \"" << kIndexHeading
                       << "\", lacks these (type | base | fields):\n"
                       << missing.str();
}

}  // namespace
}  // namespace stalwyn::test
