/*
 * Reads a Tcl result text as a double. The grammar is first checked by hand: a sign, digits with
 * an optional fraction and exponent, or inf or nan. from_chars then converts the unsigned part.
 * The sign is applied afterwards, so it also reaches infinities, NaN and the values that
 * from_chars reports out of range, which overflows() turns into infinity or zero.
 */
#include "result_number.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace tavrelo {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord) {
    if (text.size() != lowerWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only ASCII capitals are folded, by adding the 32 between 'A' and 'a'; every other byte
        // must match exactly.
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != lowerWord[i]) {
            return false;
        }
    }
    return true;
}

// Skips a run of digits starting at pos; returns how many there were.
std::size_t skipDigits(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos])) {
        ++pos;
    }
    return pos - start;
}

// Whether a well-formed decimal number that from_chars found out of range is too large rather
// than too small: its leading non-zero digit stands at a positive power of ten.
bool overflows(std::string_view number) {
    const std::size_t exponentAt = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstNonZero = mantissa.find_first_not_of("0.");
    // A mantissa of zeros alone has no leading digit and is taken as too small.
    if (firstNonZero == std::string_view::npos) {
        return false;
    }
    // For "12.5e3" the point is at 2 and the first non-zero digit at 0, so the power is 1; with
    // the exponent 3 it becomes 4 > 0, too large. For "0.001e-400" the first non-zero digit is at
    // 4 and the point at 1, giving -3 and then -403.
    long long power = firstNonZero < point ? static_cast<long long>(point - firstNonZero - 1)
                                           : -static_cast<long long>(firstNonZero - point);
    if (exponentAt != std::string_view::npos) {
        std::size_t pos = exponentAt + 1;
        const bool negative = number[pos] == '-';
        if (number[pos] == '-' || number[pos] == '+') {
            ++pos;
        }
        // Capped: any exponent this large is far outside the range of double already.
        long long exponent = 0;
        // Digits stop being added once the exponent reaches 10^12, so long long cannot overflow;
        // any later digits are ignored.
        for (; pos < number.size() && exponent < 1'000'000'000'000LL; ++pos) {
            exponent = exponent * 10 + (number[pos] - '0');
        }
        power += negative ? -exponent : exponent;
    }
    return power > 0;
}

} // namespace

std::optional<double> parseResultNumber(std::string_view text) noexcept {
    bool negative = false;
    std::string_view unsignedText = text;
    if (!unsignedText.empty() && (unsignedText[0] == '+' || unsignedText[0] == '-')) {
        negative = unsignedText[0] == '-';
        unsignedText.remove_prefix(1);
    }
    if (equalsIgnoringCase(unsignedText, "inf")) {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (equalsIgnoringCase(unsignedText, "nan")) {
        return negative ? -std::numeric_limits<double>::quiet_NaN()
                        : std::numeric_limits<double>::quiet_NaN();
    }

    std::size_t pos = 0;
    // A digit must come first, so ".5" is refused, and "5." is refused by the fraction check
    // below.
    if (skipDigits(unsignedText, pos) == 0) {
        return std::nullopt;
    }
    if (pos < unsignedText.size() && unsignedText[pos] == '.') {
        ++pos;
        if (skipDigits(unsignedText, pos) == 0) {
            return std::nullopt;
        }
    }
    if (pos < unsignedText.size() && (unsignedText[pos] == 'e' || unsignedText[pos] == 'E')) {
        ++pos;
        if (pos < unsignedText.size() && (unsignedText[pos] == '+' || unsignedText[pos] == '-')) {
            ++pos;
        }
        if (skipDigits(unsignedText, pos) == 0) {
            return std::nullopt;
        }
    }
    // Any character left over, a blank among them, means the text is not a number.
    if (pos != unsignedText.size()) {
        return std::nullopt;
    }

    double value = 0.0;
    const char* end = unsignedText.data() + unsignedText.size();
    const auto [ptr, error] = std::from_chars(unsignedText.data(), end, value);
    // The sign is added afterwards: "-1e999" gives minus infinity and "1e-999" gives zero.
    if (error == std::errc::result_out_of_range) {
        value = overflows(unsignedText) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace tavrelo
