// Conversion to a character set with ICU, which every system has. Only code that holds on every
// system stands here; the locale's character set comes from posix/codepage.inc.
#include "platform/codepage.h"

#include "platform/errors.h"
#include "platform/text.h"

#include <unicode/ucnv.h>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>

namespace platform {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const noexcept { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

[[noreturn]] void raiseConversionError(int code, const std::string& detail) {
    throw ConversionError("Couldn't convert string: " + systemErrorText(code) + " (" + detail +
                          ")");
}

void check(UErrorCode status, const std::string& charset) {
    if (status == U_MEMORY_ALLOCATION_ERROR) {
        throw std::bad_alloc();
    }
    if (U_FAILURE(status)) {
        raiseConversionError(EINVAL, "character set \"" + charset + "\": " + u_errorName(status));
    }
}

Converter openConverter(const std::string& charset) {
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(charset.c_str(), &status));
    check(status, charset);
    // Best-fit mappings where the set has them; the default callback writes the set's
    // substitution character for everything else.
    ucnv_setFallback(converter.get(), true);
    return converter;
}

} // namespace

std::string toCharset(std::u16string_view text, const std::string& charset) {
    // The text counts up to its first NUL, as a NUL-terminated string would.
    text = text.substr(0, text.find(u'\0'));
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        raiseConversionError(EOVERFLOW, "text too long");
    }
    const auto length = static_cast<int32_t>(text.size());
    Converter converter = openConverter(charset);

    // First pass: the size of the result only.
    UErrorCode status = U_ZERO_ERROR;
    int32_t size = ucnv_fromUChars(converter.get(), nullptr, 0, text.data(), length, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR || status == U_STRING_NOT_TERMINATED_WARNING) {
        status = U_ZERO_ERROR;
    }
    check(status, charset);

    // Second pass into a buffer of exactly that size.
    std::string result(static_cast<std::size_t>(size), '\0');
    int32_t written =
        ucnv_fromUChars(converter.get(), result.data(), size, text.data(), length, &status);
    if (status == U_STRING_NOT_TERMINATED_WARNING) {
        status = U_ZERO_ERROR;
    }
    check(status, charset);
    if (written != size) {
        raiseConversionError(EILSEQ, "the converted size changed between passes");
    }
    return result;
}

std::string toLocaleCharset(std::u16string_view text) {
    return toCharset(text, localeCharset());
}

} // namespace platform

#include "posix/codepage.inc"
