// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "common/day_number.hpp"
#include "pickers/airport_list.hpp"
#include "pickers/calendar_layout.hpp"

namespace quorvel {
namespace {

// Cell n is one weekday button of the month's grid, holding a day number or 0 when blank; February
// 2004 starts on a Sunday, so day d sits in cell d.
TEST(Calendar, MonthsStartOnTheirWeekdayButton) {
    auto feb2004 = month_grid({2004, 2});  // 2004-02-01 was a Sunday
    EXPECT_EQ(feb2004[1], 1);
    EXPECT_EQ(feb2004[29], 29);
    EXPECT_EQ(feb2004[30], 0);
    // 2100 is divisible by 100 but not by 400, so only 28 cells hold days.
    auto feb2100 = month_grid({2100, 2});  // not a leap year
    int shown = 0;
    for (int d : feb2100) shown += d != 0;
    EXPECT_EQ(shown, 28);
    // Starting on a Saturday, May 2004 leaves cells 1–6 blank and puts day 1 in cell 7, so day 31
    // lands in cell 37 and cells 38–42 are blank.
    auto may2004 = month_grid({2004, 5});  // starts on a Saturday, 31 days
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(may2004[n], 0) << n;
    EXPECT_EQ(may2004[7], 1);
    EXPECT_EQ(may2004[37], 31);
    for (int n = 38; n <= 42; ++n) EXPECT_EQ(may2004[n], 0) << n;
}

TEST(Calendar, ScrollAndTypedMonthsCoverTheSameSixtyMonths) {
    // The third argument counts from 1, which is the given month itself; 60 is 59 months on, e.g.
    // 2026/12 plus 59 months is 2031/11.
    EXPECT_EQ(month_for_scroll(2004, 1, 13), (CalendarMonth{2005, 1}));
    EXPECT_EQ(month_for_scroll(2026, 12, 1), (CalendarMonth{2026, 12}));
    EXPECT_EQ(month_for_scroll(2026, 12, 2), (CalendarMonth{2027, 1}));
    EXPECT_EQ(month_for_scroll(2026, 12, 60), (CalendarMonth{2031, 11}));
    EXPECT_EQ(calendar_text({2004, 1}), "2004/1");
    // Typed text is accepted only within the same 60-month window that begins at the current
    // month.
    EXPECT_EQ(parse_calendar_text("2026/12", 2026, 12), (CalendarMonth{2026, 12}));
    EXPECT_EQ(parse_calendar_text("2031/11", 2026, 12), (CalendarMonth{2031, 11}));
    EXPECT_FALSE(parse_calendar_text("2031/12", 2026, 12));  // the 61st month
    EXPECT_FALSE(parse_calendar_text("2026/11", 2026, 12));  // before the current month
    EXPECT_FALSE(parse_calendar_text("2027/13", 2026, 12));
    EXPECT_FALSE(parse_calendar_text("2027", 2026, 12));
    // From 2006/1, the 60th month is 2010/12, which is still accepted.
    EXPECT_EQ(parse_calendar_text("2010/12", 2006, 1), (CalendarMonth{2010, 12}));
}

TEST(Calendar, ADayGivesTheTravelDateAndTheFormTexts) {
    // The travel date comes from day_number; the month text is zero-padded to two digits and the
    // weekday text is the bracketed Japanese day name.
    const auto leap = calendar_choice({2004, 2}, 29);
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->travel_date, day_number(2004, 2, 29));
    EXPECT_EQ(leap->travel_weekday, Weekday::sunday);
    EXPECT_EQ(leap->year_text, "2004");
    EXPECT_EQ(leap->month_text, "02");
    EXPECT_EQ(leap->day_text, "29");
    EXPECT_EQ(leap->weekday_text, "(日)");
    const auto december = calendar_choice({2008, 12}, 31);
    ASSERT_TRUE(december);
    EXPECT_EQ(december->month_text, "12");
    EXPECT_EQ(december->travel_weekday, Weekday::wednesday);
    // A hidden button carries day 0; nor is there a 29 February 2005.
    EXPECT_FALSE(calendar_choice({2004, 2}, 0));
    EXPECT_FALSE(calendar_choice({2005, 2}, 29));
}

// Region numbers are set directly on the table rows from index 1; region 0 returns every airport
// in table order, and a region with no airports returns an empty list.
TEST(AirportPicker, RegionsFilterInTableOrder) {
    auto tt = std::make_unique<Timetable>();
    const char* names[] = {"札幌", "東京／羽田", "釧路", "福岡"};
    const int groups[] = {1, 4, 1, 8};
    for (int i = 0; i < 4; ++i) {
        tt->airport_name[i + 1] = names[i];
        tt->airport_region[i + 1] = static_cast<std::int16_t>(groups[i]);
    }
    tt->airport_count = 4;
    EXPECT_EQ(airports_of_region(*tt, 1), (std::vector<std::string>{"札幌", "釧路"}));
    EXPECT_EQ(airports_of_region(*tt, 0), (std::vector<std::string>{"札幌", "東京／羽田", "釧路", "福岡"}));
    EXPECT_TRUE(airports_of_region(*tt, 9).empty());

    // A city (region 0) heads its members' regions and keeps its place in 全国; a name that merely
    // begins like a city's is no member.
    const char* more[] = {"東京", "東京／成田", "大阪／伊丹", "東京都", "大阪"};
    const int more_groups[] = {0, 4, 5, 3, 0};
    for (int i = 0; i < 5; ++i) {
        tt->airport_name[i + 5] = more[i];
        tt->airport_region[i + 5] = static_cast<std::int16_t>(more_groups[i]);
    }
    tt->airport_count = 9;
    // 東京 is region 0 but heads region 4 because its members 東京／羽田 and 東京／成田 are in region 4; it
    // comes first although it follows them in the table.
    EXPECT_EQ(airports_of_region(*tt, 4), (std::vector<std::string>{"東京", "東京／羽田", "東京／成田"}));
    EXPECT_EQ(airports_of_region(*tt, 5), (std::vector<std::string>{"大阪", "大阪／伊丹"}));
    EXPECT_EQ(airports_of_region(*tt, 3), (std::vector<std::string>{"東京都"}));
    EXPECT_EQ(airports_of_region(*tt, 0),
              (std::vector<std::string>{"札幌", "東京／羽田", "釧路", "福岡", "東京", "東京／成田",
                                        "大阪／伊丹", "東京都", "大阪"}));
    EXPECT_EQ(region_options().size(), 10u);
    EXPECT_STREQ(picker_texts(AirportField::arrival).frame_caption, "到着地の選択");
}

}  // namespace
}  // namespace quorvel
