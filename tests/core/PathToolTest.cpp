// The data-folder path join: leading "../" groups, trailing slashes, failures, the per-thread
// builder, and the containment test used before joining names that come from scripts.
#include "core/paths/PathTool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using stalwyn::PathTool;

namespace {

// One join: the two inputs and the expected result. The failing cases leave the result empty
// because nothing is returned to compare.
struct JoinCase {
    const char* path1;
    const char* path2;
    const char* joined;
};

// Each leading "../" removes one folder from the end of the first path, and a trailing slash there
// does not count as a folder. For "a/b/c" and "../../d", c and then b are removed, leaving "a",
// and the rest is joined as "a/d". With "..//d" one group is removed and "/d" remains, hence the
// double slash in "a/b//d".
TEST(PathTool, PathCombineAppliesLeadingParentGroups) {
    const JoinCase cases[] = {
        {"a/b/", "c", "a/b/c"},
        {"a/b", "c", "a/b/c"},
        {"a/b/c", "../d", "a/b/d"},
        {"a/b/c/", "../d", "a/b/d"},
        {"a/b/c", "../../d", "a/d"},
        {"/x", "../y", "/y"},
        {"a", "", "a/"},
        {"", "x", "/x"},
        {"a/b", "c/../d", "a/b/c/../d"},                     // only leading groups count
        {"a/b/c", "..//d", "a/b//d"},                        // a group is exactly "../"
        {"a/b", "..", "a/b/.."},                             // ".." without its slash is no group
        {"/data/app/files", "../image", "/data/app/image"},  // sibling of the data folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path1) + " + " + c.path2);
        EXPECT_EQ(PathTool::PathCombine(c.path1, c.path2), c.joined);
    }
}

// A climb needs a slash to cut at. "a/b" with "../../c" gives "a" after the first group, and the
// second finds no slash and throws. "/x" with "../y" works because the leading slash is still
// there to cut at.
TEST(PathTool, PathCombineFailsWhenNoFolderIsLeftToClimb) {
    const JoinCase cases[] = {
        {"a/b", "../../c", ""},
        {"a", "../c", ""},
        {"", "../c", ""},
        {"/", "../c", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path1) + " + " + c.path2);
        EXPECT_THROW(PathTool::PathCombine(c.path1, c.path2), std::out_of_range);
    }
}

// The slash is added whatever the parts look like, so a trailing slash is doubled and two empty
// parts give "/".
TEST(PathTool, PathCombineSimpleOnlyConcatenates) {
    EXPECT_EQ(PathTool::PathCombineSimple("a/b/", "../c"), "a/b//../c");
    EXPECT_EQ(PathTool::PathCombineSimple("", ""), "/");
}

// Every thread joins names containing its own number, so text leaking from another thread's
// builder would change the result. Thread 3 joins "root/t3/leaf" with "../x3" and must get
// "root/t3/x3" each time.
TEST(PathTool, JoinsOnManyThreadsDoNotShareTheirBuilder) {
    constexpr int kThreads = 8;
    std::vector<std::thread> threads;
    // Each thread counts in its own element and the vector never grows, so no lock is needed; the
    // counts are read after the join.
    std::vector<int> wrong(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &wrong] {
            const std::string base = "root/t" + std::to_string(t) + "/leaf";
            const std::string expected = "root/t" + std::to_string(t) + "/x" + std::to_string(t);
            for (int i = 0; i < 2000; ++i) {
                if (PathTool::PathCombine(base, "../x" + std::to_string(t)) != expected) ++wrong[t];
                if (PathTool::PathCombineSimple(base, "y") != base + "/y") ++wrong[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

// The test follows the depth of the name from left to right: it may return to 0 but never go below
// it. "sub/../main.lua" goes 1, 0, 1 and stays inside; "sub/../../main.lua" goes 1, 0, -1 and
// leaves. A backslash separates folders like a slash, so "..\main.lua" leaves too.
TEST(PathTool, StaysInsideRefusesAbsoluteAndClimbingNames) {
    struct Case {
        const char* relative;
        bool inside;
    };
    const Case cases[] = {
        {"main.lua", true},
        {"sub/dir/main.lua", true},
        {"sub/../main.lua", true},
        {"./main.lua", true},
        {"", true},
        {"../main.lua", false},
        {"sub/../../main.lua", false},
        {"a/b/../../../c", false},
        {"..", false},
        {"/etc/passwd", false},
        {"..\\main.lua", false},
        {"...", true},  // a plain name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(PathTool::StaysInside(c.relative), c.inside);
    }
}

}  // namespace
