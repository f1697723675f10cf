/*
 * Checks how release stamps become date texts: a C-library-style stamp such as "Sun Nov 16
 * 09:31:36 2014" is turned into "YYYY-MM-DD HH:MM:SS" whatever the process's time zone, an RFC
 * 5322 date-time becomes ISO 8601 with its own offset kept, and malformed stamps throw
 * platform::ConversionError.
 */
#include "release_date.h"

#include "platform/errors.h"

#include "testsupport/environment.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Zones as the C library reads them: by name in the system's database, or as POSIX rules.
TEST(ReleaseDate, ReadsTheStampInItsOwnZoneWhateverTheLocalZone) {
    {
        // Closed before the tzset below, so that call rereads the environment as it stands once
        // this object is gone.
        testsupport::ScopedEnvironment environment;
        for (const char* zone : {"UTC", "Asia/Shanghai", "America/Los_Angeles",
                                 "Pacific/Kiritimati", "CST-8", "PST8PDT", "LINT-14"}) {
            environment.set("TZ", zone);
            // The C library takes TZ into effect only on tzset, so setting the variable alone
            // would leave the previous zone in use.
            tzset();
            // The same text in zones from -8 to +14 shows that no step passes through local time,
            // which would move the day or hour.
            EXPECT_EQ(tavrelo::releaseDateFromStamp(tavrelo::releaseStamp), "2014-11-16 09:31:36")
                << zone;
        }
    }
    // Makes the zone in effect follow TZ again for the tests that run after this one.
    tzset();
}

TEST(ReleaseDate, StampsSplitAtRunsOfWhiteSpace) {
    // Leading blanks, the double space before the day and the closing newline are all separators.
    EXPECT_EQ(tavrelo::releaseDateFromStamp("  Mon Feb  2 23:05:09 2015\n"), "2015-02-02 23:05:09");
    // The weekday must be one, but it is not checked against the date.
    EXPECT_EQ(tavrelo::releaseDateFromStamp("Fri Nov 16 09:31:36 2014"), "2014-11-16 09:31:36");
}

TEST(ReleaseDate, Rfc5322DateTimesPrintInTheirOwnZone) {
    const struct {
        const char* rfc5322;
        const char* iso;
    } cases[] = {
        {"Sun, 16 Nov 2014 09:31:36-0000", "2014-11-16T09:31:36Z"},
        {"Sun, 16 Nov 2014 09:31:36 +0000", "2014-11-16T09:31:36Z"},
        {"Sun, 16 Nov 2014 23:59:59 +0800", "2014-11-16T23:59:59+08:00"},
        {"Thu, 1 Jan 1970 00:00:00 -0530", "1970-01-01T00:00:00-05:30"},
        {"Tue, 29 Feb 2000 12:00:00 +1400", "2000-02-29T12:00:00+14:00"},
    };
    for (const auto& each : cases) {
        // "-0000" and "+0000" both print as "Z", and "-0530" gains its colon as "-05:30".
        EXPECT_EQ(tavrelo::rfc5322ToIso8601(each.rfc5322), each.iso) << each.rfc5322;
    }
}

TEST(ReleaseDate, OtherTextsAreRefused) {
    for (const char* stamp :
         {"", "Sun Nov 16 09:31:36", "Sun Nov 16 09:31:36 2014 extra", "Xyz Nov 16 09:31:36 2014",
          "Sun Foo 16 09:31:36 2014", "Sun Nov 31 09:31:36 2014", "Sun Feb 29 09:31:36 2015",
          "Sun Nov 16 24:31:36 2014", "Sun Nov 16 09:31 2014"}) {
        // Among these: a missing year or seconds, a trailing word, unknown weekday or month names,
        // November 31, February 29 of a common year and hour 24.
        EXPECT_THROW(tavrelo::releaseDateFromStamp(stamp), platform::ConversionError) << stamp;
    }
}

} // namespace
