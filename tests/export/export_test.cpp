// SPDX-License-Identifier: GPL-3.0-or-later
// The exports read back by independent readers: libical for the calendar file, an RFC 4180 reader
// for CSV. tests/export/read_exports.py reads quorvel-cli's files with Python's modules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <libical/ical.h>

#include "cli_support/read_csv.hpp"
#include "common/day_number.hpp"
#include "export/csv.hpp"
#include "export/itinerary_ics.hpp"
#include "export/itinerary_text.hpp"
#include "timetable/timetable.hpp"

namespace quorvel {
namespace {

// A late two-leg itinerary: its second leg leaves after midnight (listed 24:20 after the date's
// shift), its texts carry commas, semicolons and backslashes, and the first leg's aircraft is a
// long Japanese text that must be folded.
class LateItinerary : public ::testing::Test {
  protected:
    void SetUp() override {
        tt_ = std::make_unique<Timetable>();
        Timetable& tt = *tt_;
        const char* names[] = {"東京／羽田", "那覇", "石垣,島;南\\端"};
        for (int a = 1; a <= 3; ++a) tt.airport_name[a] = names[a - 1];
        tt.airport_code2[1] = "HND";  // the first code that is not blank; 那覇 has none at all
        tt.airport_code1[3] = " ", tt.airport_code3[3] = "ISG";
        tt.airport_count = 3;
        tt.company_code[1] = "JAL", tt.company_code[2] = "ANA";
        tt.company_count = 2;
        add_leg(0, 1, "1", 903, long_aircraft, 2130, 2350, names[0], names[1]);
        add_leg(1, 2, "2", 11, "B7,8;7\\9", 2420, 2515, names[1], names[2]);
        row_.leg_count = 2;
        row_.minutes = 225;
        price_.legs = {LegPrice{true, 21000, FareKind::advance_28, 30000}, LegPrice{}};
    }
    void add_leg(std::size_t leg, int f, const std::string& company, int number, const std::string& aircraft,
                 int dep, int arr, const std::string& from, const std::string& to) {
        tt_->flight_company[1][f] = company;
        tt_->flight_number[1][f] = static_cast<std::int16_t>(number);
        tt_->flight_aircraft[1][f] = aircraft;
        ListedLeg& l = row_.legs[leg];
        l.flight = f, l.flight_number = number, l.aircraft = aircraft, l.dep_time = dep, l.arr_time = arr;
        l.company_code = tt_->company_code[std::stoi(company)];
        l.from_name = from, l.to_name = to;
    }
    const std::string long_aircraft =
        "ボーイング７８７－９型機（国内線仕様、プレミアムクラス付き、全席に電源と個人画面を備えた特別塗装機"
        "）";
    const DayNumber travel_date = day_number(2027, 1, 15);
    const UtcSeconds stamp = utc_midnight(day_number(2027, 1, 10)) + 3723;  // 01:02:03 UTC
    std::unique_ptr<Timetable> tt_;
    ListedItinerary row_;
    ItineraryPrice price_;
};

struct Parsed {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};

std::string utc_text(icaltimetype t) {
    EXPECT_TRUE(icaltime_is_utc(t));
    return icaltime_as_ical_string(t);
}

TEST_F(LateItinerary, CalendarFileReadsBackThroughLibicalWithEveryField) {
    const std::string ics = itinerary_ics(*tt_, travel_date, row_, price_, stamp, "9.87");
    const std::unique_ptr<icalcomponent, Parsed> calendar(icalparser_parse_string(ics.c_str()));
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(icalcomponent_count_errors(calendar.get()), 0);
    const std::string product =
        icalproperty_get_prodid(icalcomponent_get_first_property(calendar.get(), ICAL_PRODID_PROPERTY));
    EXPECT_NE(product.find("quorvel 9.87"), std::string::npos) << product;

    struct Expected {
        const char *uid, *summary, *location, *description, *start, *end;
    };
    const Expected expected[] = {
        {"20270115-JAL0903-HND-2@quorvel", "JAL0903 東京／羽田 → 那覇", "東京／羽田", nullptr,
         "20270115T123000Z", "20270115T145000Z"},
        // 24:20 and 25:15 on the 15th in Japan are 00:20 and 01:15 on the 16th, so the UID's day too.
        {"20270116-ANA0011-2-ISG@quorvel", "ANA0011 那覇 → 石垣,島;南\\端", "那覇", "機種: B7,8;7\\9",
         "20270115T152000Z", "20270115T161500Z"},
    };
    const std::string first_description =
        "機種: " + long_aircraft + "\n乗継: 那覇 24:20発\n最安運賃: 前売28 21,000円";
    int n = 0;
    for (icalcomponent* e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         e != nullptr; e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT), ++n) {
        ASSERT_LT(n, 2);
        const Expected& x = expected[n];
        SCOPED_TRACE(x.uid);
        EXPECT_STREQ(icalcomponent_get_uid(e), x.uid);
        EXPECT_STREQ(icalcomponent_get_summary(e), x.summary);
        EXPECT_STREQ(icalcomponent_get_location(e), x.location);
        EXPECT_EQ(icalcomponent_get_description(e), n == 0 ? first_description : std::string(x.description));
        EXPECT_EQ(utc_text(icalcomponent_get_dtstart(e)), x.start);
        EXPECT_EQ(utc_text(icalcomponent_get_dtend(e)), x.end);
        EXPECT_EQ(utc_text(icalcomponent_get_dtstamp(e)), "20270110T010203Z");
    }
    EXPECT_EQ(n, 2);

    // Every line ends in CR LF, is at most 75 octets, and a fold never splits a character: no
    // physical line starts, after its fold blank, with a UTF-8 continuation byte.
    EXPECT_NE(ics.find("\r\n "), std::string::npos) << "the long description is folded";
    std::size_t start = 0;
    while (start < ics.size()) {
        const std::size_t end = ics.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "the file ends in CR LF";
        const std::string line = ics.substr(start, end - start);
        EXPECT_LE(line.size(), 75U) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
        const std::size_t first = !line.empty() && line[0] == ' ' ? 1 : 0;
        if (first < line.size()) {
            EXPECT_NE(static_cast<unsigned char>(line[first]) & 0xC0, 0x80) << line;
        }
        start = end + 2;
    }
}

TEST_F(LateItinerary, TextForTheClipboardIsTheReportsLinesWithDateAndFare) {
    EXPECT_EQ(itinerary_text(*tt_, 1, travel_date, row_, price_),
              "2027/01/15（金）\n[225分] JAL0903[" + long_aircraft +
                  "] 東京／羽田(21:30発)→那覇(23:50着) \n\t\t～ ANA0011[B7,8;7\\9] "
                  "那覇(24:20発)→石垣,島;南\\端(25:15着) "
                  "\n運賃表未登録\n");
    price_ = {true, 36000, 52000, price_.legs};
    const std::string priced = itinerary_text(*tt_, 1, travel_date, row_, price_);
    EXPECT_EQ(priced.substr(priced.rfind('\n', priced.size() - 2) + 1),
              "最安運賃 36,000円（大人片道運賃 52,000円）\n");
}

TEST(Csv, FieldsThatNeedQuotesReadBackAsWritten) {
    const std::vector<CsvRow> rows = {
        {"順位", "plain", ""},
        {"a,b", "say \"hi\"", "two\r\nlines"},
        {" leading", "trailing ", "lone\nfeed"},
        {"東京／羽田", "\"", ","},
    };
    const std::string text = csv_document(rows);
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    const auto back = test::read_csv(text.substr(3));
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, rows);
}

}  // namespace
}  // namespace quorvel
