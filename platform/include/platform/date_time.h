// Dates and times in the forms of the mail and web standards.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// An RFC 5322 date-time ("Sun, 16 Nov 2014 09:31:36 -0000"; the blank before the zone may be left
// out) printed in ISO 8601 extended form in its own zone ("2014-11-16T09:31:36Z",
// "2014-11-16T23:59:59+08:00"). The day of the week must be a name of one, but it is not checked
// against the date. Raises ConversionError for a text that is no such date-time, or names a day or
// time that does not exist.
std::string rfc5322ToIso8601(std::string_view dateTime);

} // namespace platform
