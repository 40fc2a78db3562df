#pragma once
// The one error type of StalwynByteBuffer. Parsing code (the protocol functions, the file loggers)
// catches it as a stream fault; the code tells a short input from a malformed or hostile one.
#include <cstdint>
#include <ios>
#include <string>

namespace stalwyn {

class ByteBufferException : public std::ios_base::failure {
public:
    enum class ErrorEnum : int32_t {
        MoreDataAvailable = 0,
        TruncatedMessage = 1,
        NegativeSize = 2,
        MalformedVarint = 3,
        SizeLimitExceeded = 4,
        IndexExceeded = 5,
    };

    ByteBufferException(ErrorEnum error, std::string message);

    ErrorEnum Error() const noexcept { return error; }
    /// The message as given, without the generic stream-error suffix of the base class.
    const char* what() const noexcept override { return message_.c_str(); }

    static ByteBufferException MoreDataAvailable();
    static ByteBufferException TruncatedMessage();
    static ByteBufferException NegativeSize();
    static ByteBufferException MalformedVarint();
    static ByteBufferException SizeLimitExceeded();
    static ByteBufferException IndexExceeded();

private:
    ErrorEnum error;
    std::string message_;
};

}  // namespace stalwyn
