// Conversion of text to the character set of the user's locale, the set that console output uses.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Takes the character handling of the program from the user's environment (LC_ALL, LC_CTYPE,
// LANG). Called once at program start, before other threads run; without it the program keeps
// the "C" locale, whose set is ASCII.
void initialiseLocale();

// The name of the current locale's character set, for example "UTF-8" or "GB18030".
std::string localeCharset();

// Converts UTF-16 text, up to its first NUL or its end, to the current locale's character set.
// Characters the set lacks become a best-fit character where the set has one and the set's
// substitution character otherwise; that is no error. Raises ConversionError
// "Couldn't convert string: <reason>" when the set has no converter.
std::string toLocaleCharset(std::u16string_view text);

// The same conversion to a character set named by the caller, e.g. "GB18030" or "ISO-8859-1".
std::string toCharset(std::u16string_view text, const std::string& charset);

} // namespace platform
