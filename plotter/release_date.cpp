/*
 * Reorders the five white-space-separated pieces of the build stamp into an RFC 5322 date-time and
 * has the platform print it in ISO 8601. It then keeps the date and the time, joined by a blank.
 */
#include "release_date.h"

#include "platform/date_time.h"
#include "platform/errors.h"

#include <vector>

namespace tavrelo {

namespace {

[[noreturn]] void raiseBadDate(std::string_view text) {
    throw platform::ConversionError("Not a date and time of the expected form: \"" +
                                    std::string(text) + "\"");
}

std::vector<std::string_view> whiteSpaceSeparated(std::string_view text) {
    std::vector<std::string_view> pieces;
    const char* blanks = " \t\r\n\f\v";
    // Each piece runs from a non-blank to the next blank or to the end of the text. Leading,
    // trailing and repeated blanks therefore give no empty pieces.
    for (std::size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;) {
        std::size_t end = text.find_first_of(blanks, start);
        pieces.push_back(text.substr(start, end - start));
        start = end == std::string_view::npos ? end : text.find_first_not_of(blanks, end);
    }
    return pieces;
}

} // namespace

std::string rfc5322ToIso8601(std::string_view dateTime) {
    return platform::rfc5322ToIso8601(dateTime);
}

std::string releaseDateFromStamp(std::string_view stamp) {
    std::vector<std::string_view> pieces = whiteSpaceSeparated(stamp);
    if (pieces.size() != 5) {
        raiseBadDate(stamp);
    }
    const std::string_view weekday = pieces[0], month = pieces[1], day = pieces[2],
                           time = pieces[3], year = pieces[4];
    std::string rfc5322 = std::string(weekday) + ", " + std::string(day) + " " +
                          std::string(month) + " " + std::string(year) + " " + std::string(time) +
                          "-0000";
    std::string iso = rfc5322ToIso8601(rfc5322);
    // The first 19 characters are the date and time, as in "2014-11-16T09:31:36". The zone after
    // them is dropped, and the "T" at index 10 becomes a blank.
    if (iso.size() < 19) {
        raiseBadDate(stamp);
    }
    iso.resize(19);
    iso[10] = ' ';
    return iso;
}

} // namespace tavrelo
