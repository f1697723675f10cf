// The requests that go to a math worker: what their bytes say, and the ranges a worker refuses.
#include "math_request.h"

#include "curves.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace tavrelo {
namespace {

// The bytes are split as a worker reads them: the fixed-size header gives the call range, and
// every byte after it is the expression, taken by length so embedded NUL bytes survive.
MathRequest decoded(const std::vector<std::byte>& bytes) {
    MathRequest request = decodeRequestHeader(
        std::span<const std::byte, requestHeaderSize>(bytes.data(), requestHeaderSize));
    request.expression.assign(reinterpret_cast<const char*>(bytes.data()) + requestHeaderSize,
                              bytes.size() - requestHeaderSize);
    return request;
}

TEST(MathRequest, ReadsBackAsWritten) {
    // The cases cover an empty expression, one with an embedded NUL and one of 100000 bytes. The
    // encoded size must be exactly the header plus the expression, with no terminator.
    const MathRequest requests[] = {
        {"sin($x)", 0, 4001},
        {"", 4001, 0},
        {std::string("a\0b", 3), 3000, 1001},
        {std::string(100000, '7'), 2000, 1},
    };
    for (const MathRequest& request : requests) {
        const std::vector<std::byte> bytes = encodeRequest(request);
        ASSERT_EQ(bytes.size(), requestHeaderSize + request.expression.size());
        const MathRequest read = decoded(bytes);
        EXPECT_EQ(read.expression, request.expression);
        EXPECT_EQ(read.firstCall, request.firstCall);
        EXPECT_EQ(read.callCount, request.callCount);
    }
}

// Together with the accepted cases above, first call plus call count may reach at most 4001. The
// case 1 + UINT32_MAX must be refused even though in 32-bit arithmetic it wraps to 0.
TEST(MathRequest, CallsBeyondTheLastAreRefused) {
    for (const MathRequest& request :
         {MathRequest{"x", 4001, 1}, MathRequest{"x", 0, 4002}, MathRequest{"x", 4002, 0},
          MathRequest{"x", 1, UINT32_MAX}}) {
        EXPECT_THROW(decoded(encodeRequest(request)), platform::StreamError)
            << request.firstCall << " + " << request.callCount;
    }
}

} // namespace
} // namespace tavrelo
