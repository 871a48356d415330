// SPDX-License-Identifier: GPL-3.0-or-later
#include "fares/fare_sheet.hpp"

#include <gtest/gtest.h>

#include "fare_test_data.hpp"

namespace quorvel {
namespace {

using testing::FareData;
using testing::ix;

// The booking day and the departure day; the JAL discount added in SetUp runs from today to travel
// + 10, so it covers travel.
const DayNumber today = day_number(2004, 2, 6);
const DayNumber travel = day_number(2004, 3, 10);  // a Wednesday, ordinary season

// The departure time defaults to 900; the three-leg test passes 1100, 1300 and 1700 to show that
// each leg's own time reaches the engine.
FareLeg leg(const std::string& from, const std::string& to, int company, int flight, int dep = 900) {
    return FareLeg{from, to, company, flight, dep};
}

// Every itinerary departs on travel and is priced as of today; a test that needs another day
// overwrites travel_date afterwards.
FareItinerary itinerary(std::vector<FareLeg> legs) {
    FareItinerary it;
    it.legs = std::move(legs);
    it.travel_date = travel;
    it.today = today;
    return it;
}

class FareSheetTest : public ::testing::Test {
  protected:
    FareData d;
    int jal = 0, ana = 0, ank = 0;
    // The company indices returned here are what legs carry; fares are keyed by city while legs
    // name airports, so 東京／羽田 → 大阪／伊丹 prices from the 東京-大阪 record.
    void SetUp() override {
        jal = d.add_company("JAL", "日本航空");
        ana = d.add_company("ANA", "全日空");
        ank = d.add_company("ANK", "エアーニッポン");
        d.add_fare(1, "JAL", "東京", "大阪", 18000);
        d.add_fare(1, "JAL", "大阪", "札幌／千歳", 30000);
        d.add_fare(1, "ANA", "大阪", "福岡", 16000);
        d.add_fare(1, "ANA", "福岡", "宮崎", 12000);
        d.add_discount("JAL", "東京", "大阪", 999, 9000, 0, today, travel + 10);
        // Each topic is company * 100 + row, so a view's topic shows which company and row it came
        // from: company 2, row 5 gives 205.
        for (int company = 1; company <= 3; ++company)
            for (int row = 1; row <= 14; ++row)
                d.tt->fare_help_topic[ix(company)][ix(row)] = std::int16_t(company * 100 + row);
    }
    // Pricing starts from a fresh FareState on every call, and the view is built from the same
    // timetable and fares that the caller receives through out.
    FareSheetView sheet(const FareItinerary& it, ItineraryFares* out = nullptr) {
        FareState state;
        const ItineraryFares fares = price_itinerary(*d.tt, it, state);
        if (out) *out = fares;
        return fare_sheet_view(*d.tt, it, fares);
    }
};

// With two legs the third fare column has a blank heading, every row of it shows asterisks, and
// its help topics are zero, as are those of the label column, the remarks column and the heading
// row.
TEST_F(FareSheetTest, OneConnectionShowsTwoPricedColumnsAndAnEmptyThird) {
    const FareItinerary it =
        itinerary({leg("東京／羽田", "大阪／伊丹", jal, 5), leg("大阪／伊丹", "福岡", ana, 1231)});
    ItineraryFares fares;
    const FareSheetView v = sheet(it, &fares);
    ASSERT_TRUE(fares.priced);
    EXPECT_EQ(v.caption, "東京／羽田 → 大阪／伊丹 → 福岡  2004/03/10 (水) 出発　（通常期）");
    // Flight numbers are zero-padded to three digits in the heading, while 1231 shows all four.
    const std::array<std::string, 5> head{"運賃区分", "JAL 005", "ANA 1231", "", "備考"};
    EXPECT_EQ(v.cells[0], head);
    EXPECT_EQ(v.cells[1][0], "大人片道運賃");
    EXPECT_EQ(v.cells[1][1], "18,000");
    EXPECT_EQ(v.cells[1][2], "16,000");
    EXPECT_EQ(v.cells[9][1], "9,000");
    // ANA has no discount record, so its row 9 shows asterisks while JAL's shows the 9,000
    // discount.
    EXPECT_EQ(v.cells[9][2], "******");
    EXPECT_EQ(v.cells[9][4], "適用便に注意!!");
    EXPECT_EQ(v.cells[14][0], "日帰り/往復きっぷ");
    EXPECT_EQ(v.cells[14][4], "JAL/ANA:片道運賃");
    EXPECT_EQ(v.cells[1][4], "");
    for (int r = 1; r <= 14; ++r) {
        EXPECT_EQ(v.cells[ix(r)][3], "******") << r;
        EXPECT_EQ(v.help_topic[ix(r)][1], 100 + r);
        EXPECT_EQ(v.help_topic[ix(r)][2], 200 + r);
        EXPECT_EQ(v.help_topic[ix(r)][3], 0);  // no leg: nothing to open
        EXPECT_EQ(v.help_topic[ix(r)][0], 0);
        EXPECT_EQ(v.help_topic[ix(r)][4], 0);
    }
    EXPECT_EQ(v.help_topic[0][1], 0);
}

TEST_F(FareSheetTest, DirectItineraryCaptionAndSeason) {
    // Marking only the travel day as period 2 turns the caption's season into 繁忙期, and row 1 then
    // shows the 21,000 set in the timetable instead of the 18,000 record.
    d.add_period(travel, travel, 2);
    d.tt->fare_amount2[1][1] = 21000;
    ItineraryFares fares;
    const FareSheetView v = sheet(itinerary({leg("東京／羽田", "大阪／伊丹", jal, 101)}), &fares);
    EXPECT_EQ(v.caption, "東京／羽田 → 大阪／伊丹  2004/03/10 (水) 出発　（繁忙期）");
    EXPECT_EQ(v.cells[1][1], "21,000");
    // A direct itinerary leaves the second column's heading empty.
    EXPECT_EQ(v.cells[0][2], "");
}

// Two legs of the same company: the second leg shows only what its own route earns.
TEST_F(FareSheetTest, SecondLegOfSameCompanyKeepsNothingOfTheFirst) {
    const FareItinerary it =
        itinerary({leg("東京／羽田", "大阪／伊丹", jal, 101), leg("大阪／伊丹", "札幌／千歳", jal, 2001)});
    ItineraryFares fares;
    const FareSheetView v = sheet(it, &fares);
    ASSERT_EQ(fares.legs.size(), 2u);
    EXPECT_EQ(fares.legs[0].amount(FareKind::multi_trip), 13650);
    EXPECT_EQ(fares.legs[0].amount(FareKind::special_sale), 9000);
    EXPECT_EQ(fares.legs[1].amount(FareKind::adult_one_way), 30000);
    // The first leg has these amounts, but the second JAL leg has none of them, not even the
    // discount.
    for (FareKind kind :
         {FareKind::super_coupon, FareKind::special_sale, FareKind::multi_trip, FareKind::day_return})
        EXPECT_EQ(fares.legs[1].amount(kind), 0) << fare_row_number(kind);
    // The second leg's zero is shown as asterisks, not as 0.
    EXPECT_EQ(v.cells[11][2], "******");
}

// The timetable may list its companies in any order: fares come from the engine's column of the
// designator, the heading and the help topics from the timetable's own company index.
TEST_F(FareSheetTest, CompanyOrderOfTheTimetableDoesNotMatter) {
    // ANA is registered first here, so it takes index 1 and JAL takes index 2.
    FareData other;
    const int ana2 = other.add_company("ANA", "全日空");  // index 1, where the engine keeps JAL
    const int jal2 = other.add_company("JAL", "日本航空");
    other.add_fare(1, "ANA", "大阪", "福岡", 16000);
    other.add_fare(1, "JAL", "東京", "大阪", 18000);
    // Distinct topics, 77 and 88, show which company index fills each column: JAL's column gets 88
    // even though JAL sits at index 2.
    other.tt->fare_help_topic[ix(ana2)][1] = 77;
    other.tt->fare_help_topic[ix(jal2)][1] = 88;
    const FareItinerary it =
        itinerary({leg("東京／羽田", "大阪／伊丹", jal2, 1), leg("大阪／伊丹", "福岡", ana2, 2)});
    FareState state;
    const ItineraryFares fares = price_itinerary(*other.tt, it, state);
    ASSERT_TRUE(fares.priced);
    EXPECT_EQ(fares.legs[0].amount(FareKind::adult_one_way), 18000);
    EXPECT_EQ(fares.legs[1].amount(FareKind::adult_one_way), 16000);
    EXPECT_EQ(fares.legs[0].company, jal2);
    EXPECT_EQ(fares.legs[0].engine_company, EngineCompany::jal);
    const FareSheetView v = fare_sheet_view(*other.tt, it, fares);
    EXPECT_EQ(v.cells[0][1], "JAL 001");
    EXPECT_EQ(v.cells[0][2], "ANA 002");
    EXPECT_EQ(v.help_topic[1][1], 88);
    EXPECT_EQ(v.help_topic[1][2], 77);
}

TEST_F(FareSheetTest, AnkLegIsPricedFromAnaRecords) {
    d.add_fare(1, "ANA", "福岡", "宮崎", 12000);
    d.tt->fare_extra[1][4] = 10500;
    const FareItinerary it =
        itinerary({leg("大阪／伊丹", "福岡", ana, 3), leg("福岡", "宮崎", ank, 4431, 1400)});
    ItineraryFares fares;
    const FareSheetView v = sheet(it, &fares);
    ASSERT_TRUE(fares.priced);
    // The ANK leg keeps its own engine company, index and heading, yet its adult fare of 12,000
    // comes from the ANA 福岡-宮崎 record, and no message is raised.
    EXPECT_EQ(fares.legs[1].engine_company, EngineCompany::ank);
    EXPECT_EQ(fares.legs[1].company, ank);
    EXPECT_EQ(v.cells[0][2], "ANK 4431");
    EXPECT_EQ(v.cells[1][2], "12,000");
    EXPECT_TRUE(fares.messages.empty());
}

TEST_F(FareSheetTest, LegWithoutAdultFareGivesNoSheet) {
    // No ANA fare exists for 大阪-宮崎, so the whole itinerary goes unpriced, even though the JAL leg
    // has a fare.
    const FareItinerary it =
        itinerary({leg("東京／羽田", "大阪／伊丹", jal, 101), leg("大阪／伊丹", "宮崎", ana, 55)});
    FareState state;
    const ItineraryFares fares = price_itinerary(*d.tt, it, state);
    EXPECT_FALSE(fares.priced);
    EXPECT_TRUE(fares.legs.empty());
    ASSERT_EQ(fares.messages.size(), 1u);
    EXPECT_EQ(fares.messages[0], "運賃表未登録（ANA）");
    // The reason pads the flight number to four digits, 55 becoming 0055, unlike the three-digit
    // heading.
    EXPECT_NE(fares.reason.find("ANA 0055"), std::string::npos);

    // A company the engine has no procedure for is no sheet either, without a missing-record report.
    const int xyz = d.add_company("XYZ", "どこか");
    d.add_fare(1, "XYZ", "東京", "大阪", 18000);
    const ItineraryFares none =
        price_itinerary(*d.tt, itinerary({leg("東京／羽田", "大阪／伊丹", xyz, 1)}), state);
    EXPECT_FALSE(none.priced);
    EXPECT_TRUE(none.messages.empty());
}

TEST_F(FareSheetTest, ThreeLegsAndDepartureTimeReachTheEngine) {
    // The ANA 東京-大阪 fare lets all three ANA legs be priced.
    d.add_fare(1, "ANA", "東京", "大阪", 18000);
    // travel + 2 gives 2004/03/12, shown as (金) in the caption.
    const DayNumber friday = travel + 2;
    FareItinerary it =
        itinerary({leg("東京／羽田", "大阪／伊丹", ana, 11, 1100), leg("大阪／伊丹", "福岡", ana, 12, 1300),
                   leg("福岡", "宮崎", ana, 13, 1700)});
    it.travel_date = friday;
    ItineraryFares fares;
    const FareSheetView v = sheet(it, &fares);
    ASSERT_EQ(fares.legs.size(), 3u);
    EXPECT_EQ(v.caption, "東京／羽田 → 大阪／伊丹 → 福岡 → 宮崎  2004/03/12 (金) 出発　（通常期）");
    // The weekend-commuter fare is sold on Friday afternoons only.
    EXPECT_EQ(v.cells[10][1], "******");
    // The 1300 and 1700 legs get the fare and the 1100 leg does not, so each leg's own departure
    // time decides.
    EXPECT_EQ(v.cells[10][2], "12,000");
    EXPECT_EQ(v.cells[10][3], "9,000");
}

}  // namespace
}  // namespace quorvel
