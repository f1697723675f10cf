#include "release_date.h"

#include "platform/errors.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <vector>

namespace tavrelo {

namespace {

// English month and weekday names whatever the user's locale is.
const icu::Locale& posixLocale() {
    static const icu::Locale locale("en_US_POSIX");
    return locale;
}

[[noreturn]] void raiseBadDate(std::string_view text) {
    throw platform::ConversionError("Not a date and time of the expected form: \"" +
                                    std::string(text) + "\"");
}

std::vector<std::string_view> whiteSpaceSeparated(std::string_view text) {
    std::vector<std::string_view> pieces;
    const char* blanks = " \t\r\n\f\v";
    for (std::size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;) {
        std::size_t end = text.find_first_of(blanks, start);
        pieces.push_back(text.substr(start, end - start));
        start = end == std::string_view::npos ? end : text.find_first_not_of(blanks, end);
    }
    return pieces;
}

} // namespace

std::string rfc5322ToIso8601(std::string_view dateTime) {
    UErrorCode status = U_ZERO_ERROR;
    // The RFC 5322 layout; the day of the week is read but not checked against the date.
    icu::SimpleDateFormat parser(icu::UnicodeString(u"EEE, d MMM yyyy HH:mm:ssZ"), posixLocale(),
                                 status);
    icu::SimpleDateFormat printer(icu::UnicodeString(u"yyyy-MM-dd'T'HH:mm:ssXXX"), posixLocale(),
                                  status);
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), posixLocale(), status));
    if (U_FAILURE(status)) {
        throw platform::ConversionError(std::string("Cannot set up date conversion: ") +
                                        u_errorName(status));
    }
    parser.setLenient(false);
    calendar->setLenient(false);
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(dateTime.data(), static_cast<int32_t>(dateTime.size())));
    icu::ParsePosition position(0);
    parser.parse(text, *calendar, position);
    // A strict calendar refuses fields out of range, such as 31 November, when it computes the
    // time.
    calendar->getTime(status);
    if (position.getErrorIndex() >= 0 || position.getIndex() != text.length() ||
        U_FAILURE(status)) {
        raiseBadDate(dateTime);
    }
    // The parse leaves the calendar in the zone that the text names; print in that zone.
    printer.setTimeZone(calendar->getTimeZone());
    icu::UnicodeString printed;
    icu::FieldPosition ignored;
    printer.format(*calendar, printed, ignored);
    std::string result;
    printed.toUTF8String(result);
    return result;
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
    if (iso.size() < 19) {
        raiseBadDate(stamp);
    }
    iso.resize(19);
    iso[10] = ' ';
    return iso;
}

} // namespace tavrelo
