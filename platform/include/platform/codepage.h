// Conversion of text to the system's ANSI code page, the character set that console output uses:
// on Windows the code page itself (CP_ACP), elsewhere the character set of the user's locale.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Takes the character handling of the program from the user's environment (LC_ALL, LC_CTYPE,
// LANG) where the locale decides it; Windows has its code page from the system. Called once at
// program start, before other threads run; without it a locale-based program keeps the "C"
// locale, whose set is ASCII.
void initialiseLocale();

// The name of the current character set, for example "UTF-8" or "GB18030"; on Windows "CP" and
// the number of the ANSI code page, for example "CP1252".
std::string localeCharset();

// Converts UTF-16 text, up to its first NUL or its end, to the current character set (on Windows
// WideCharToMultiByte with CP_ACP and no flags). Characters the set lacks become a best-fit
// character where the set has one and the set's default character otherwise; that is no error.
// Raises ConversionError "Couldn't convert string: <reason>" when the system refuses.
std::string toLocaleCharset(std::u16string_view text);

// The same conversion to a character set named by the caller, e.g. "GB18030" or "ISO-8859-1"; on
// Windows a code page named "CP<number>", e.g. "CP932".
std::string toCharset(std::u16string_view text, const std::string& charset);

} // namespace platform
