/*
 * Packs a request into bytes and checks a received header before the expression is read. The
 * header is three native 32-bit numbers copied raw, and decoding refuses any range of calls
 * outside the calls of one function.
 */
#include "math_request.h"

#include "curves.h"

#include "platform/errors.h"

#include <cstring>

namespace tavrelo {

namespace {

// The sampleCount samples plus one more call, the one at the label position.
constexpr std::size_t callsOfAFunction = sampleCount + 1;

} // namespace

std::vector<std::byte> encodeRequest(const MathRequest& request) {
    const std::array<std::uint32_t, 3> header = {
        request.firstCall, request.callCount,
        static_cast<std::uint32_t>(request.expression.size())};
    std::vector<std::byte> bytes(requestHeaderSize + request.expression.size());
    std::memcpy(bytes.data(), header.data(), requestHeaderSize);
    std::memcpy(bytes.data() + requestHeaderSize, request.expression.data(),
                request.expression.size());
    return bytes;
}

MathRequest decodeRequestHeader(std::span<const std::byte, requestHeaderSize> header) {
    std::array<std::uint32_t, 3> numbers{};
    std::memcpy(numbers.data(), header.data(), requestHeaderSize);
    const auto [firstCall, callCount, length] = numbers;
    // Compared as callCount > total - firstCall so that no 32-bit sum can wrap: firstCall 5 with
    // callCount 4294967295 is refused.
    if (firstCall > callsOfAFunction || callCount > callsOfAFunction - firstCall) {
        throw platform::StreamError("a request for calls " + std::to_string(firstCall) + " to " +
                                    std::to_string(std::uint64_t{firstCall} + callCount) + " of " +
                                    std::to_string(callsOfAFunction));
    }
    return {std::string(length, '\0'), firstCall, callCount};
}

} // namespace tavrelo
