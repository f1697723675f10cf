// What the plotter asks of a math worker, and how it goes over their channel: the worker makes
// the calls of myFunc that a request names, for one typed function, and answers with their values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavrelo {

struct MathRequest {
    // The function's expression, arithmetic only (isArithmeticOnly).
    std::string expression;
    // The calls firstCall to firstCall + callCount - 1, numbered as MyFuncCalls numbers them.
    std::uint32_t firstCall;
    std::uint32_t callCount;
};

// A request goes as three 32-bit numbers of this machine (first call, call count, the
// expression's length in bytes), then the expression. The answer is the calls' values in call
// order, each as the 8 bytes of a double of this machine: the very values the worker read.
inline constexpr std::size_t requestHeaderSize = 3 * sizeof(std::uint32_t);

// The longest expression that a request carries.
inline constexpr std::size_t longestRequestedExpression = UINT32_MAX;

std::vector<std::byte> encodeRequest(const MathRequest& request);

// The calls and the length of the expression that follows, from a request's first bytes; the
// expression is left empty, sized to its length. Raises platform::StreamError for calls that lie
// beyond the last call.
MathRequest decodeRequestHeader(std::span<const std::byte, requestHeaderSize> header);

} // namespace tavrelo
