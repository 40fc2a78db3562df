#include "core/buffer/ByteBufferException.h"

#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <string>
#include <vector>

namespace stalwyn {
namespace {

using Code = ByteBufferException::ErrorEnum;

TEST(ByteBufferExceptionTest, FactoriesCarryTheirCodeAndFixedMessage) {
    struct Case {
        std::function<ByteBufferException()> make;
        Code code;
        int value;
        std::string message;
    };
    const std::vector<Case> cases = {
        {&ByteBufferException::MoreDataAvailable, Code::MoreDataAvailable, 0,
         "Completed reading a message while more data was available in the stream."},
        {&ByteBufferException::TruncatedMessage, Code::TruncatedMessage, 1,
         "While parsing a protocol message, the input ended unexpectedly in the middle of a field."
         "  This could mean either that the input has been truncated or that an embedded message "
         "misreported its own length."},
        {&ByteBufferException::NegativeSize, Code::NegativeSize, 2,
         "CodedInputStream encountered an embedded string or message which claimed to have "
         "negative size."},
        {&ByteBufferException::MalformedVarint, Code::MalformedVarint, 3,
         "CodedInputStream encountered a malformed varint."},
        {&ByteBufferException::SizeLimitExceeded, Code::SizeLimitExceeded, 4,
         "Protocol message was too large. May be malicious."},
        {&ByteBufferException::IndexExceeded, Code::IndexExceeded, 5,
         "move index value was too large. May be malicious."},
    };
    for (const auto& c : cases) {
        const ByteBufferException e = c.make();
        EXPECT_EQ(e.Error(), c.code);
        EXPECT_EQ(static_cast<int>(e.Error()), c.value);
        EXPECT_EQ(e.what(), c.message);
    }
}

TEST(ByteBufferExceptionTest, IsAStreamError) {
    try {
        throw ByteBufferException(Code::TruncatedMessage, "short");
    } catch (const std::ios_base::failure& e) {
        EXPECT_STREQ(e.what(), "short");
    }
}

}  // namespace
}  // namespace stalwyn
