#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include "PatchingTestSupport.h"
#include "patching/native/FileIStream.h"
#include "patching/native/FileOStream.h"
#include "patching/native/NativeFileSystem.h"
#include "patching/native/NurvoFSDLL.h"
#include "patching/native/StreamErrors.h"
#include "support/TempDir.h"

namespace stalwyn::test {
namespace {

class FileStreamTest : public ::testing::Test {
protected:
    std::string P(const std::string& rel) const { return (dir_.path() / rel).string(); }
    TempDir dir_;
};

TEST_F(FileStreamTest, ReadsInPiecesAndShortAtTheEnd) {
    std::string bytes(70000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7);
    WriteFile(P("long.bin"), bytes);
    auto in = NativeFileSystem::OpenIStream(P("long.bin"));
    ASSERT_TRUE(in);
    EXPECT_TRUE(in->CanRead());
    EXPECT_FALSE(in->CanWrite());
    EXPECT_EQ(in->Length(), 70000);
    std::vector<uint8_t> buffer(70010);
    EXPECT_EQ(in->Read(buffer, 10, 70000), 70000);
    EXPECT_EQ(std::string(buffer.begin() + 10, buffer.end()), bytes);
    EXPECT_EQ(in->Read(buffer, 0, 100), 0) << "at the end";
    in->SetPosition(69990);
    EXPECT_EQ(in->Read(buffer, 0, 100), 10) << "short near the end";
    in->SetPosition(0);
    EXPECT_THROW(in->Read(buffer, 70005, 100), std::out_of_range) << "a copy outside the buffer";
    EXPECT_EQ(in->Read(buffer, 0, 0), 0);
}

TEST_F(FileStreamTest, AFailedReadIsAnErrorUnlessBytesCameFirst) {
    // /proc/self/mem reads this process's memory and fails on unmapped pages.
    const size_t page = size_t(::sysconf(_SC_PAGESIZE));
    auto in = NativeFileSystem::OpenIStream("/proc/self/mem");
    if (!in) GTEST_SKIP() << "no /proc/self/mem";
    const size_t mapped = 32768 + page;
    void* area = ::mmap(nullptr, mapped + 16 * page, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(area, MAP_FAILED);
    ::munmap(static_cast<char*>(area) + mapped, 16 * page);
    std::vector<uint8_t> buffer(70000);
    // The first block (32768 bytes) is readable, the second fails part way: the bytes so far.
    in->Seek(int64_t(reinterpret_cast<uintptr_t>(area)), SeekOrigin::Begin);
    EXPECT_EQ(in->Read(buffer, 0, 70000), 32768);
    // A first block that fails: the read error.
    in->Seek(int64_t(reinterpret_cast<uintptr_t>(area) + mapped), SeekOrigin::Begin);
    try {
        in->Read(buffer, 0, 100);
        ADD_FAILURE() << "no error";
    } catch (const IOException& e) {
        EXPECT_STREQ(e.what(), "read error");
    }
    ::munmap(area, mapped);
}

TEST_F(FileStreamTest, DisposedStreamsRaiseTheirErrors) {
    WriteFile(P("f"), "abc");
    auto in = NativeFileSystem::OpenIStream(P("f"));
    auto out = NativeFileSystem::OpenOStream(P("g"));
    ASSERT_TRUE(in && out);
    const int32_t inHandle = in->handle();
    in->Dispose();
    in->Dispose();
    out->Close();
    EXPECT_EQ(in->handle(), -1);
    EXPECT_EQ(NurvoFSDLL::nurvofs_istream_GetLength(inHandle), -1) << "closed in the library";
    std::vector<uint8_t> buffer(8);
    try {
        in->Read(buffer, 0, 1);
        ADD_FAILURE();
    } catch (const ObjectDisposedException& e) {
        EXPECT_EQ(e.objectName(), "isHandle_ == NurvoFSDLL.INVALID_NURVOFSHANDLE");
    }
    EXPECT_THROW((void)in->Length(), ObjectDisposedException);
    EXPECT_THROW((void)in->Position(), ObjectDisposedException);
    try {
        in->Seek(0, SeekOrigin::Begin);
        ADD_FAILURE();
    } catch (const IOException& e) {
        EXPECT_STREQ(e.what(), "I/O error occurred.");
    }
    try {
        out->Seek(0, SeekOrigin::Begin);
        ADD_FAILURE();
    } catch (const IOException& e) {
        EXPECT_STREQ(e.what(), "seek error");
    }
    try {
        out->Write(buffer, 0, 1);
        ADD_FAILURE();
    } catch (const ObjectDisposedException& e) {
        EXPECT_EQ(e.objectName(), "osHandle_ == NurvoFSDLL.INVALID_NURVOFSHANDLE");
    }
    EXPECT_NO_THROW(out->Write(buffer, 0, 0));
    EXPECT_THROW((void)out->Length(), ObjectDisposedException);
}

TEST_F(FileStreamTest, SeekOriginsAndUnsupportedOperations) {
    WriteFile(P("f"), "0123456789");
    auto in = NativeFileSystem::OpenIStream(P("f"));
    auto out = NativeFileSystem::OpenOStream(P("o"));
    ASSERT_TRUE(in && out);
    EXPECT_EQ(in->Seek(-2, SeekOrigin::End), 8);
    EXPECT_EQ(in->Seek(-3, SeekOrigin::Current), 5);
    EXPECT_THROW(in->Seek(-1, SeekOrigin::Begin), IOException);
    try {
        in->Seek(0, static_cast<SeekOrigin>(7));
        ADD_FAILURE();
    } catch (const IOException& e) {
        EXPECT_STREQ(e.what(), "I/O error occurred.");
    }
    try {
        out->Seek(0, static_cast<SeekOrigin>(7));
        ADD_FAILURE();
    } catch (const IOException& e) {
        EXPECT_STREQ(e.what(), "seek error");
    }
    EXPECT_THROW(in->SetPosition(-5), IOException);
    EXPECT_THROW(in->Flush(), NotImplementedException);
    EXPECT_THROW(in->SetLength(1), NotImplementedException);
    const std::vector<uint8_t> some{1, 2, 3};
    EXPECT_THROW(in->Write(some, 0, 3), NotImplementedException);
    EXPECT_THROW(out->SetLength(1), NotImplementedException);
    EXPECT_NO_THROW(out->Flush());
}

TEST_F(FileStreamTest, OutputStreamsWriteInPiecesAndReadBack) {
    auto out = NativeFileSystem::OpenOStream(P("o"));
    ASSERT_TRUE(out);
    std::vector<uint8_t> bytes(100000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i % 251);
    out->Write(bytes, 0, 100000);
    EXPECT_EQ(out->Position(), 100000);
    EXPECT_EQ(out->Length(), 100000);
    out->SetPosition(99990);
    std::vector<uint8_t> back(20);
    EXPECT_EQ(out->Read(back, 0, 20), 10);
    EXPECT_EQ(back[0], uint8_t(99990 % 251));
    EXPECT_THROW(out->Write(bytes, 99999, 5), std::out_of_range);
    out->Dispose();
    EXPECT_EQ(ReadFile(P("o")).size(), 100000u);
}

}  // namespace
}  // namespace stalwyn::test
