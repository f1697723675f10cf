#include "common/log.h"

#include "common/utf.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/output.h"

#include <algorithm>
#include <string>

namespace quobel::common {

namespace {

// Labels of the failure reports: "log function error, the string is not valid UTF, the raw message
// is:", "log function error, transcoding failed, the raw message is:", "the exception message is:".
constexpr std::string_view invalidUtf8Label = "log函数出错, 字符串不是合法的utf, 原始信息为:\n";
constexpr std::string_view conversionFailedLabel = "log函数出错, 转码失败, 原始信息为:\n";
constexpr std::string_view errorTextLabel = "\n异常信息为:\n";

// UTF-8 to the locale's character set, as a NUL-terminated string: a NUL ends the result. Text
// without bytes of 0x80 or above reads the same in every set the locale can have, so it is copied.
std::string toLocaleCharset(std::string_view text) {
    bool ascii =
        std::ranges::none_of(text, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (ascii) {
        return std::string(text.substr(0, text.find('\0')));
    }
    return platform::toLocaleCharset(utf8ToUtf16(text));
}

// Not guarded: an error here leaves log; what was written before it stays written.
void writeReport(std::string_view label, std::string_view line, const std::exception& error) {
    std::string convertedLabel = toLocaleCharset(label);
    std::string convertedErrorTextLabel = toLocaleCharset(errorTextLabel);
    std::string errorText = platform::describeError(error);
    platform::writeLine({convertedLabel, line, convertedErrorTextLabel, errorText});
}

} // namespace

void log(std::string_view message) {
    std::string line = "--";
    line += message;
    try {
        std::string converted = toLocaleCharset(line);
        platform::writeLine({converted});
    } catch (const InvalidUtf8Error& error) {
        writeReport(invalidUtf8Label, line, error);
    } catch (const platform::Error& error) {
        writeReport(conversionFailedLabel, line, error);
    }
}

} // namespace quobel::common
