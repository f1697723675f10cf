// The release date that the help window shows, computed from the build's time stamp.
#pragma once

#include <string>
#include <string_view>

namespace tavrelo {

// The time stamp of the release, in the layout "Sun Nov 16 09:31:36 2014".
inline constexpr std::string_view releaseStamp = "Sun Nov 16 09:31:36 2014";

// An RFC 5322 date-time ("Sun, 16 Nov 2014 09:31:36 -0000") printed in ISO 8601 extended form in
// its own zone ("2014-11-16T09:31:36Z"). Raises platform::ConversionError for a text that is no
// such date-time.
std::string rfc5322ToIso8601(std::string_view dateTime);

// The stamp ("Sun Nov 16 09:31:36 2014", pieces separated by white space) as
// "2014-11-16 09:31:36". Raises platform::ConversionError for a stamp of another layout.
std::string releaseDateFromStamp(std::string_view stamp);

} // namespace tavrelo
