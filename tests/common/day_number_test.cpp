// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/day_number.hpp"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Day 0 is 1899/12/30, a Saturday, and days count up from there. weekday_name gives the single
// Japanese weekday character.
TEST(DayNumber, KnownDaysAndTheirWeekdays) {
    EXPECT_EQ(day_number(1899, 12, 30), 0);
    EXPECT_EQ(day_number(1995, 10, 28), 35000);
    EXPECT_EQ(civil_date(35000), (CivilDate{1995, 10, 28}));
    EXPECT_EQ(weekday(day_number(1899, 12, 30)), Weekday::saturday);
    EXPECT_EQ(weekday(day_number(2001, 1, 1)), Weekday::monday);
    EXPECT_EQ(weekday(day_number(2026, 12, 8)), Weekday::tuesday);
    EXPECT_EQ(weekday_number(Weekday::tuesday), 3);
    EXPECT_EQ(weekday_name(Weekday::sunday), "日");
    EXPECT_EQ(weekday_name(Weekday::saturday), "土");
}

TEST(DayNumber, RoundTripsOverCenturiesIncludingLeapDays) {
    // The loop steps seven days at a time from before day 0 to past day 80000, so it covers
    // negative day numbers and many leap days.
    for (DayNumber d = -1000; d < 80000; d += 7) EXPECT_EQ(day_number(civil_date(d)), d);
    EXPECT_EQ(civil_date(day_number(2000, 2, 29)), (CivilDate{2000, 2, 29}));
    // 1900 is a century year that is not divisible by 400, so it has no February 29. 2000 and 2024
    // do have one.
    EXPECT_FALSE(is_valid_date(1900, 2, 29));
    EXPECT_TRUE(is_valid_date(2024, 2, 29));
    EXPECT_FALSE(is_valid_date(2023, 2, 29));
    EXPECT_FALSE(is_valid_date(2023, 13, 1));
    EXPECT_FALSE(is_valid_date(2023, 4, 31));
}

// The four formats are: zero-padded numbers; ASCII parentheses after a space; full-width
// parentheses with no space; and the weekday alone.
TEST(DayNumber, DatePatterns) {
    const DayNumber d = day_number(2004, 1, 7);
    EXPECT_EQ(format_date(d), "2004/01/07");
    EXPECT_EQ(format_date_weekday(d), "2004/01/07 (水)");
    EXPECT_EQ(format_date_weekday_wide(d), "2004/01/07（水）");
    EXPECT_EQ(format_weekday_paren(d), "(水)");
}

// A one-digit month or day is accepted. A two-digit year, other separators, an extra part, an
// impossible day and empty text are all refused.
TEST(DayNumber, ParsesOnlyRealDates) {
    EXPECT_EQ(parse_date("2004/01/07"), day_number(2004, 1, 7));
    EXPECT_EQ(parse_date("2004/1/7"), day_number(2004, 1, 7));
    EXPECT_FALSE(parse_date("2004/02/30"));
    EXPECT_FALSE(parse_date("04/01/07"));
    EXPECT_FALSE(parse_date("2004-01-07"));
    EXPECT_FALSE(parse_date("2004/01/07/1"));
    EXPECT_FALSE(parse_date(""));
}

}  // namespace
}  // namespace quorvel
