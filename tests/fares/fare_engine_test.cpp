// SPDX-License-Identifier: GPL-3.0-or-later
#include "fares/fare_engine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "common/text.hpp"
#include "fare_test_data.hpp"
#include "fares/fare_index.hpp"
#include "timetable/timetable_reader.hpp"

namespace quorvel {
namespace {

using testing::FareData;
using testing::ix;
using testing::make_request;

const DayNumber friday = day_number(2004, 2, 6);

// fare_sheet is indexed by company column and fare kind; a cell no rule fills reads 0.
std::int32_t cell(const FareState& s, EngineCompany company, FareKind kind) {
    return s.fare_sheet.at(company, kind);
}

// Priced by scanning the records and again through the index, which must find the same ones.
FareState price(const FareData& d, const FareRequest& r) {
    FareState s;
    // The first run has no index, so it scans the records.
    price_flight(*d.tt, r, s);
    const FareIndex index(*d.tt);
    FareState indexed;
    // Setting FareState::index is all it takes to make price_flight use the index.
    indexed.index = &index;
    price_flight(*d.tt, r, indexed);
    EXPECT_TRUE(indexed.fare_sheet == s.fare_sheet) << r.company << " " << r.from << "→" << r.to;
    // The matched record must agree too, not just the amounts.
    EXPECT_EQ(indexed.fare_record, s.fare_record);
    return s;
}

TEST(FareEngine, Yen50RoundsToFiftyYenWithHalvesUp) {
    EXPECT_EQ(round_to_50_yen(0.75, 100), 100);     // 1.5 steps goes up
    EXPECT_EQ(round_to_50_yen(0.75, 9900), 7450);   // 7425 is a half step
    EXPECT_EQ(round_to_50_yen(0.75, 10020), 7500);  // 7515 goes down
    // 0.85 × 13100 is 11135, or 222.7 steps of 50, which rounds up to 11150.
    EXPECT_EQ(round_to_50_yen(0.85, 13100), 11150);
    // Zero stays zero.
    EXPECT_EQ(round_to_50_yen(0.65, 0), 0);
    EXPECT_EQ(round_to_50_yen(0.8, 23450), 18750);  // 18760 goes down
}

TEST(FareEngine, FareTableChosenByValidFromDate) {
    FareData d;
    d.add_fare(1, "JAL", "東京", "大阪", 10000);
    d.add_fare(2, "JAL", "東京", "大阪", 12000);
    const DayNumber switch_day = day_number(2004, 4, 1);
    d.tt->fare_valid_from[2] = switch_day;
    // The day before fare_valid_from[2] still uses table 1.
    EXPECT_EQ(cell(price(d, make_request("JAL", "東京／羽田", "大阪／伊丹", switch_day - 1, friday)),
                   EngineCompany::jal, FareKind::adult_one_way),
              10000);
    EXPECT_EQ(cell(price(d, make_request("JAL", "東京／羽田", "大阪／伊丹", switch_day, friday)),
                   EngineCompany::jal, FareKind::adult_one_way),
              12000);
}

TEST(FareEngine, AbsentFareTableSendsEveryDateToThePresentOne) {
    const DayNumber date = day_number(2004, 3, 1);
    FareData only_second;
    only_second.add_fare(2, "JAL", "東京", "大阪", 12000);
    // Table 1 is absent, so even a date before table 2's start uses table 2.
    only_second.tt->fare_valid_from[2] = day_number(2010, 1, 1);  // later than the travel date
    FareState s = price(only_second, make_request("JAL", "東京／羽田", "大阪／伊丹", date, friday));
    EXPECT_EQ(s.fare_table, 2);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::adult_one_way), 12000);

    FareData only_first;
    // With table 2 absent and its start at 0, every date uses table 1.
    only_first.add_fare(1, "JAL", "東京", "大阪", 10000);  // fare_valid_from(2) stays 0
    s = price(only_first, make_request("JAL", "東京／羽田", "大阪／伊丹", date, friday));
    EXPECT_EQ(s.fare_table, 1);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::adult_one_way), 10000);
}

TEST(FareEngine, TokyoAndOsakaAirportsFoldToTheCityInBothDirections) {
    FareData d;
    d.add_fare(1, "JAS", "東京", "大阪", 18000);
    const DayNumber date = friday + 3;
    for (const auto& [from, to] : std::map<std::string, std::string>{
             {"東京／成田", "大阪／関西"}, {"大阪／伊丹", "東京／羽田"}, {" 大阪／関西 ", "東京／成田"}}) {
        FareState s = price(d, make_request("JAS", from, to, date, friday));
        EXPECT_EQ(cell(s, EngineCompany::jas, FareKind::adult_one_way), 18000) << from << " → " << to;
    }
    // Only the four named airports fold; another name with the city in it does not.
    FareData other;
    other.add_fare(1, "JAS", "東京", "大阪", 18000);
    FareState s;
    const FareOutcome o =
        price_flight(*other.tt, make_request("JAS", "東京／調布", "大阪／伊丹", date, friday), s);
    // The message names the company whose record was looked up.
    EXPECT_EQ(o.missing_message, "運賃表未登録（JAS）");
}

TEST(FareEngine, DaysAheadBoundariesAndPeakDayGridColumn) {
    FareData d;
    d.standard_grid(1, d.add_fare(1, "JAL", "東京", "大阪", 20000));
    ASSERT_EQ(weekday(friday), Weekday::friday);
    // FareData's standard grid is set on this record, so the advance fares come from its grid
    // columns.
    auto row = [&](int days, FareKind kind) {
        return cell(price(d, make_request("JAL", "東京／羽田", "大阪／伊丹", friday + days, friday)),
                    EngineCompany::jal, kind);
    };
    // Fridays (peak) take grid column 2, Thursdays column 1.
    EXPECT_EQ(row(28, FareKind::advance_28), 2200);
    // One day short of 28 gives no 28-day fare at all.
    EXPECT_EQ(row(27, FareKind::advance_28), 0);
    // friday + 34 is a Thursday, so it uses column 1.
    EXPECT_EQ(row(34, FareKind::advance_28), 2100);
    EXPECT_EQ(row(21, FareKind::advance_21), 3200);
    EXPECT_EQ(row(20, FareKind::advance_21), 0);
    EXPECT_EQ(row(14, FareKind::advance_14), 4200);
    EXPECT_EQ(row(13, FareKind::advance_14), 0);
    // 13 days is short for both the 21-day and the 14-day fare.
    EXPECT_EQ(row(13, FareKind::advance_21), 0);
    EXPECT_EQ(row(20, FareKind::advance_14), 4100);  // a Thursday
}

TEST(FareEngine, ListedHolidayIsAPeakDay) {
    FareData d;
    d.standard_grid(1, d.add_fare(1, "JAL", "東京", "大阪", 20000));
    // 40 days after a Friday is a Wednesday, an off-peak weekday, so column 1 applies.
    const DayNumber wednesday = friday + 40;
    ASSERT_EQ(weekday(wednesday), Weekday::wednesday);
    FareRequest r = make_request("JAL", "東京／羽田", "大阪／伊丹", wednesday, friday);
    EXPECT_EQ(cell(price(d, r), EngineCompany::jal, FareKind::advance_28), 2100);
    const CivilDate c = civil_date(wednesday);
    // Holidays are {month, day} pairs; any match makes the date a peak day.
    r.holidays = {{1, 1}, {c.month, c.day}};
    EXPECT_EQ(cell(price(d, r), EngineCompany::jal, FareKind::advance_28), 2200);
    r.holidays = {{c.day, c.month}};  // month and day are not interchangeable
    EXPECT_EQ(cell(price(d, r), EngineCompany::jal, FareKind::advance_28), 2100);
}

TEST(FareEngine, BusySeasonTakesSecondAmountAndBusyGridFare) {
    FareData d;
    // The three amounts are ordinary, busy and off-peak.
    d.standard_grid(1, d.add_fare(1, "JAL", "東京", "大阪", 20000, 24000, 16000));
    const DayNumber date = friday + 30;
    // Season code 2 marks a busy period.
    d.add_period(date - 5, date + 5, 2);
    FareState s = price(d, make_request("JAL", "東京／羽田", "大阪／伊丹", date, friday));
    EXPECT_EQ(s.season, Season::busy);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::adult_one_way), 24000);
    // In the busy season the 28-day fare comes from the busy grid, and the 21-day and 14-day fares
    // are not offered.
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::advance_28), 5000);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::advance_21), 0);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::advance_14), 0);
    // The single-posting fare follows the season's fare.
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::single_posting), round_to_50_yen(0.75, 24000));
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::coupon_6),
              round_to_50_yen(0.85, 20000));  // coupons stay on the first amount
    // 27 days ahead in the busy season: no early fare at all.
    s = price(d, make_request("JAL", "東京／羽田", "大阪／伊丹", date, date - 27));
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::advance_28), 0);
    // Off-peak season.
    d.add_period(date + 6, date + 20, 3);
    s = price(d, make_request("JAL", "東京／羽田", "大阪／伊丹", date + 10, friday));
    EXPECT_EQ(s.season, Season::off_peak);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::adult_one_way), 16000);
    EXPECT_NE(cell(s, EngineCompany::jal, FareKind::advance_28), 0);
}

TEST(FareEngine, CampaignWindowsOf1999BlankTheirRows) {
    FareData d;
    d.standard_grid(1, d.add_fare(1, "JAL", "東京", "大阪", 20000, 24000));
    d.standard_grid(1, d.add_fare(1, "JAS", "東京", "大阪", 20000, 24000));
    const DayNumber today = day_number(1999, 6, 1);
    // The August window, 1999/08/01..25: no coupons, route fares, single-posting fares or busy alternative.
    const DayNumber in_b = day_number(1999, 8, 1);
    // A busy period over the window, so the busy alternative would otherwise apply.
    d.add_period(in_b, in_b + 30, 2);
    FareState s = price(d, make_request("JAL", "東京／羽田", "大阪／伊丹", in_b, today));
    EXPECT_TRUE(s.august_blackout);
    for (FareKind kind : {FareKind::advance_28, FareKind::coupon_6, FareKind::coupon_4,
                          FareKind::super_coupon, FareKind::single_posting})
        EXPECT_EQ(cell(s, EngineCompany::jal, kind), 0) << fare_row_number(kind);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::multi_trip), 13650);  // the multi-ticket has no window
    s = price(d, make_request("JAL", "東京／羽田", "大阪／伊丹", in_b + 25, today));  // 08/26
    EXPECT_FALSE(s.august_blackout);
    // Outside the window the busy 28-day grid fare returns, and coupon_6 is round(0.85 × 20000) =
    // 17000.
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::advance_28), 5000);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::coupon_6), 17000);
    s = price(d, make_request("JAL", "東京／羽田", "大阪／伊丹", in_b - 1, today));  // 07/31, ordinary
    EXPECT_FALSE(s.august_blackout);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::coupon_6), 17000);

    // The October window, 1999/10/08..11: no 21-day fare; JAS also loses its 14-day fare.
    const DayNumber in_c = day_number(1999, 10, 8);
    // Both ends of the October window, the 8th and the 11th.
    for (DayNumber date : {in_c, in_c + 3}) {
        s = price(d, make_request("JAL", "東京／羽田", "大阪／伊丹", date, today));
        EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::advance_21), 0);
        EXPECT_NE(cell(s, EngineCompany::jal, FareKind::advance_14), 0);
        s = price(d, make_request("JAS", "東京／羽田", "大阪／伊丹", date, today));
        EXPECT_EQ(cell(s, EngineCompany::jas, FareKind::advance_21), 0);
        EXPECT_EQ(cell(s, EngineCompany::jas, FareKind::advance_14), 0);
    }
    // The 12th is past the window.
    s = price(d, make_request("JAS", "東京／羽田", "大阪／伊丹", in_c + 4, today));
    EXPECT_NE(cell(s, EngineCompany::jas, FareKind::advance_21), 0);
    EXPECT_NE(cell(s, EngineCompany::jas, FareKind::advance_14), 0);
}

TEST(FareEngine, AnkFlightIsPricedFromAnaRecordsIntoAnkColumn) {
    FareData d;
    const int i = d.add_fare(1, "ANA", "東京", "函館", 22000);
    // fare_extra carries the ANK 4-ticket coupon.
    d.tt->fare_extra[1][ix(i)] = 19800;
    d.add_discount("ANK", "東京／羽田", "函館", 999, 11000, 0, friday, friday + 100);
    d.add_discount("ANA", "東京／羽田", "函館", 999, 9000, 0, friday, friday + 100);
    FareRequest r = make_request("ANA", "東京／羽田", "函館", friday + 10, friday);
    // The ANA record is looked up, but the fares go into the ANK column and use the ANK discount.
    r.priced_for = "ANK";
    FareState s;
    const FareOutcome o = price_flight(*d.tt, r, s);
    EXPECT_EQ(o.company, EngineCompany::ank);
    EXPECT_TRUE(o.missing_message.empty());
    EXPECT_EQ(cell(s, EngineCompany::ank, FareKind::adult_one_way), 22000);
    EXPECT_EQ(cell(s, EngineCompany::ank, FareKind::coupon_4), 19800);
    EXPECT_EQ(cell(s, EngineCompany::ank, FareKind::special_sale), 11000);  // the ANK discount, not ANA's
    // Nothing is written into the ANA column.
    for (FareKind kind : fare_kinds) EXPECT_EQ(cell(s, EngineCompany::ana, kind), 0);

    // Without the record the message names the designator looked up.
    FareData none;
    FareState s2;
    EXPECT_EQ(price_flight(*none.tt, r, s2).missing_message, "運賃表未登録（ANA）");
}

TEST(FareEngine, MissingRecordReportsAndPricesWithZeroAmounts) {
    FareData d;
    d.standard_grid(1, d.add_fare(1, "JAL", "東京", "大阪", 20000));
    FareState s;
    price_flight(*d.tt, make_request("JAL", "東京／羽田", "大阪／伊丹", friday + 40, friday), s);
    ASSERT_NE(cell(s, EngineCompany::jal, FareKind::advance_28), 0);
    // The sheet is cleared between requests; the check below shows the second request fills no
    // cell from the first record.
    s.fare_sheet.clear();
    const FareOutcome o =
        price_flight(*d.tt, make_request("JAL", "東京／羽田", "札幌／千歳", friday + 40, friday), s);
    EXPECT_EQ(o.missing_message, "運賃表未登録（JAL）");
    EXPECT_EQ(o.company, EngineCompany::jal);
    // The previous request's record lends nothing to this one.
    for (FareKind kind :
         {FareKind::adult_one_way, FareKind::advance_28, FareKind::advance_21, FareKind::advance_14,
          FareKind::coupon_6, FareKind::coupon_4, FareKind::single_posting})
        EXPECT_EQ(cell(s, EngineCompany::jal, kind), 0) << fare_row_number(kind);

    // A record with a first amount of 0 counts as missing too.
    FareData zero;
    // The second amount of 5000 does not rescue the record.
    zero.add_fare(1, "JAL", "東京", "大阪", 0, 5000);
    FareState s3;
    EXPECT_FALSE(
        price_flight(*zero.tt, make_request("JAL", "東京／羽田", "大阪／伊丹", friday + 1, friday), s3)
            .missing_message.empty());
}

TEST(FareEngine, UnknownDesignatorPricesNothing) {
    FareData d;
    d.add_fare(1, "XYZ", "東京", "大阪", 20000);
    FareState s;
    const FareOutcome o =
        price_flight(*d.tt, make_request("XYZ", "東京／羽田", "大阪／伊丹", friday + 40, friday), s);
    // No engine company is chosen, so the outcome's company is empty.
    EXPECT_FALSE(o.company);
    for (EngineCompany company : engine_companies)
        for (FareKind kind : fare_kinds) EXPECT_EQ(cell(s, company, kind), 0);
}

class DiscountFareTest : public ::testing::Test {
  protected:
    FareData d;
    DayNumber date = friday + 10;
    void SetUp() override { d.add_fare(1, "JAL", "東京", "大阪", 20000); }
    // Flight 123, bought on the Friday, travelling ten days later, unless a test says otherwise.
    FareState run(int flight = 123, DayNumber today = friday) {
        return price(d, make_request("JAL", "東京／羽田", "大阪／伊丹", date, today, flight));
    }
};

TEST_F(DiscountFareTest, LowestFareIsTheSpecialSaleAndTheLastSecondFareTheDayReturn) {
    d.add_discount("JAL", "東京／羽田", "大阪／伊丹", 999, 8000, 15000, friday, friday + 60);
    d.add_discount("JAL", "東京／羽田", "大阪／伊丹", 123, 9000, 16000, friday, friday + 60);
    d.add_discount("JAL", "東京／羽田", "大阪／伊丹", 555, 7000, 17000, friday, friday + 60);  // other flight
    d.add_discount("JAL", "東京／羽田", "大阪／伊丹", 123, 6000, 18000, date + 1,
                   friday + 60);  // not yet valid
    d.add_discount("JAL", "大阪／伊丹", "東京／羽田", 999, 5000, 19000, friday,
                   friday + 60);  // other direction
    // For flight 123, only the 999 and 123 records apply. special_sale takes the lower first
    // amount, 8000, and day_return takes the second amount of the record added last, 16000.
    const FareState s = run();
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::special_sale), 8000);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::day_return), 16000);
    // Flight 999 applies to every flight; a numbered record only to its own flight.
    const FareState s555 = run(555);
    // For flight 555, the 999 and 555 records give min(8000, 7000) and the later second amount,
    // 17000.
    EXPECT_EQ(cell(s555, EngineCompany::jal, FareKind::special_sale), 7000);
    EXPECT_EQ(cell(s555, EngineCompany::jal, FareKind::day_return), 17000);
    const FareState s777 = run(777);
    EXPECT_EQ(cell(s777, EngineCompany::jal, FareKind::special_sale), 8000);
    EXPECT_EQ(cell(s777, EngineCompany::jal, FareKind::day_return), 15000);
}

// A zero first amount does not lower special_sale, but a zero second amount still replaces
// day_return.
TEST_F(DiscountFareTest, LaterRecordReplacesSecondFareEvenWithZero) {
    d.add_discount("JAL", "東京", "大阪", 999, 8000, 15000, friday, friday + 60);
    d.add_discount("JAL", "東京", "大阪", 999, 0, 0, friday, friday + 60);
    const FareState s = run();
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::special_sale), 8000);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::day_return), 0);
}

TEST_F(DiscountFareTest, TravelDateTodayGetsNoDiscount) {
    d.add_discount("JAL", "東京", "大阪", 999, 8000, 15000, friday, friday + 60);
    // Bought on the travel date itself.
    const FareState s = run(123, date);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::special_sale), 0);
    EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::day_return), 0);
    EXPECT_EQ(cell(run(123, date - 1), EngineCompany::jal, FareKind::special_sale), 8000);
}

TEST(DiscountEligibility, SeasonCodesDecideThePasses) {
    struct Case {
        DayNumber date;
        int season;  // 0 = no period
        int code;
        std::int32_t row9, row14;
    };
    const DayNumber today = day_number(1999, 1, 4);
    const DayNumber oct9 = day_number(1999, 10, 9);
    const DayNumber nov9 = day_number(1999, 11, 9);
    const Case cases[] = {
        {nov9, 0, 1, 8000, 15000},
        {nov9, 0, 2, 8000, 15000},
        {oct9, 0, 2, 8000, 0},
        {nov9, 0, 3, 8000, 15000},
        {oct9, 0, 3, 0, 0},
        {nov9, 0, 0, 0, 0},
        {nov9, 2, 1, 8000, 0},
        {nov9, 2, 2, 0, 0},
        {day_number(1999, 7, 20), 2, 2, 8000, 0},
        {day_number(1999, 8, 30), 2, 2, 8000, 0},
        {day_number(1999, 8, 3), 2, 3, 8000, 0},
        {nov9, 2, 3, 0, 0},
        {nov9, 3, 1, 8000, 0},
        {nov9, 3, 2, 0, 0},
    };
    for (const Case& c : cases) {
        FareData d;
        d.add_fare(1, "JAL", "東京", "大阪", 20000, 24000, 16000);
        // A one-day period on the travel date sets its season.
        if (c.season != 0) d.add_period(c.date, c.date, c.season);
        // Only the code of the travel date's season may count: the others are set to refuse.
        const int ordinary_rule = c.season == 0 ? c.code : 0;
        const int busy_rule = c.season == 2 ? c.code : 0;
        const int off_peak_rule = c.season == 3 ? c.code : 0;
        // Each discount runs from the purchase day to the day after travel, so only the codes
        // decide.
        d.add_discount("JAL", "東京", "大阪", 999, 8000, 15000, today, c.date + 1, ordinary_rule, busy_rule,
                       off_peak_rule);
        const FareState s = price(d, make_request("JAL", "東京／羽田", "大阪／伊丹", c.date, today));
        // Code 0 refuses in every season. Outside the ordinary season, day_return stays 0 in every
        // case listed. For codes 2 and 3 the result also depends on the date, as the rows show.
        EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::special_sale), c.row9)
            << format_date(c.date) << " season " << c.season << " code " << c.code;
        EXPECT_EQ(cell(s, EngineCompany::jal, FareKind::day_return), c.row14)
            << format_date(c.date) << " season " << c.season << " code " << c.code;
    }
}

// Every company procedure on one ordinary-season Saturday 42 days ahead, 東京–大阪, with a discount
// record for each company: each column holds exactly the listed fares, every other cell stays 0.
TEST(FareEngine, EveryCompanyFillsExactlyItsRowsInItsOwnColumn) {
    const DayNumber today = day_number(2004, 2, 7);
    const DayNumber saturday = today + 42;
    ASSERT_EQ(weekday(saturday), Weekday::saturday);
    using Rows = std::map<FareKind, std::int32_t>;
    const std::int32_t discount = 9900, discount2 = 30000;
    struct Case {
        std::string code;
        EngineCompany column;
        Rows rows;
    };
    // For NCA, ORC, NAL, KOK and TOH, day_return is the record's second amount, 24000, not the
    // discount's 30000. For ADK, HAC, SKY and ADO only the adult fare is filled.
    const Case cases[] = {
        {"JAL",
         EngineCompany::jal,
         {{FareKind::adult_one_way, 20000},
          {FareKind::advance_28, 2200},
          {FareKind::advance_21, 3200},
          {FareKind::advance_14, 4200},
          {FareKind::coupon_6, 17000},
          {FareKind::super_coupon, 12000},
          {FareKind::special_sale, discount},
          {FareKind::single_posting, 15000},
          {FareKind::multi_trip, 13650},
          {FareKind::day_return, discount2}}},
        {"ANA",
         EngineCompany::ana,
         {{FareKind::adult_one_way, 20000},
          {FareKind::super_early, 1200},
          {FareKind::advance_28, 2200},
          {FareKind::advance_21, 3200},
          {FareKind::advance_14, 4200},
          {FareKind::coupon_6, 17000},
          {FareKind::coupon_4, 17000},
          {FareKind::super_coupon, 12000},
          {FareKind::special_sale, discount},
          {FareKind::single_posting, 15000},
          {FareKind::multi_trip, 13600},
          {FareKind::day_return, discount2}}},
        {"JAS",
         EngineCompany::jas,
         {{FareKind::adult_one_way, 20000},
          {FareKind::super_early, 1200},
          {FareKind::advance_28, 1200},
          {FareKind::advance_21, 3200},
          {FareKind::advance_14, 4200},
          {FareKind::coupon_6, 17000},
          {FareKind::super_coupon, 12000},
          {FareKind::special_sale, discount},
          {FareKind::single_posting, 15000},
          {FareKind::day_return, discount2}}},
        {"ANK",
         EngineCompany::ank,
         {{FareKind::adult_one_way, 20000},
          {FareKind::super_early, 1200},
          {FareKind::advance_28, 2200},
          {FareKind::advance_21, 3200},
          {FareKind::advance_14, 4200},
          {FareKind::coupon_6, 17000},
          {FareKind::coupon_4, 7700},
          {FareKind::special_sale, discount},
          {FareKind::single_posting, 15000},
          {FareKind::day_return, discount2}}},
        {"JTA",
         EngineCompany::jta,
         {{FareKind::adult_one_way, 20000},
          {FareKind::advance_28, 2200},
          {FareKind::advance_21, 3200},
          {FareKind::advance_14, 4200},
          {FareKind::coupon_6, 17000},
          {FareKind::special_sale, discount},
          {FareKind::single_posting, 15000},
          {FareKind::day_return, discount2}}},
        {"NCA", EngineCompany::nca, {{FareKind::adult_one_way, 20000}, {FareKind::day_return, 24000}}},
        {"JAC",
         EngineCompany::jac,
         {{FareKind::adult_one_way, 20000},
          {FareKind::super_early, 1200},
          {FareKind::advance_28, 2200},
          {FareKind::advance_21, 3200},
          {FareKind::advance_14, 4200},
          {FareKind::coupon_6, 17000},
          {FareKind::coupon_4, 17000},
          {FareKind::special_sale, discount},
          {FareKind::single_posting, 15000},
          {FareKind::special_or_island, 18000},
          {FareKind::island_coupon_10, 16000},
          {FareKind::day_return, discount2}}},
        {"J-",
         EngineCompany::j_air,
         {{FareKind::adult_one_way, 20000},
          {FareKind::advance_28, 2200},
          {FareKind::coupon_6, 7700},
          {FareKind::coupon_4, 16000}}},
        {"ORC", EngineCompany::orc, {{FareKind::adult_one_way, 20000}, {FareKind::day_return, 24000}}},
        {"RAC",
         EngineCompany::rac,
         {{FareKind::adult_one_way, 20000}, {FareKind::coupon_6, 16000}, {FareKind::day_return, 24000}}},
        {"ADK", EngineCompany::adk, {{FareKind::adult_one_way, 20000}}},
        {"NAL", EngineCompany::nal, {{FareKind::adult_one_way, 20000}, {FareKind::day_return, 24000}}},
        {"KOK", EngineCompany::kok, {{FareKind::adult_one_way, 20000}, {FareKind::day_return, 24000}}},
        {"TOH", EngineCompany::toh, {{FareKind::adult_one_way, 20000}, {FareKind::day_return, 24000}}},
        {"HAC", EngineCompany::hac, {{FareKind::adult_one_way, 20000}}},
        {"JEX",
         EngineCompany::jex,
         {{FareKind::adult_one_way, 20000},
          {FareKind::advance_28, 2200},
          {FareKind::advance_21, 3200},
          {FareKind::advance_14, 4200},
          {FareKind::coupon_6, 17000},
          {FareKind::coupon_4, 17000},
          {FareKind::special_sale, discount},
          {FareKind::single_posting, 15000},
          {FareKind::multi_trip, 15000},
          {FareKind::day_return, discount2}}},
        {"SKY", EngineCompany::sky, {{FareKind::adult_one_way, 20000}}},
        {"ADO", EngineCompany::ado, {{FareKind::adult_one_way, 20000}}},
    };
    for (const Case& c : cases) {
        FareData d;
        // ANK has no records of its own; it is priced from an ANA record with priced_for set, as
        // in the ANK test.
        const std::string record_company = c.code == "ANK" ? "ANA" : c.code;
        // Kind 10 is the kind that JAC treats as an island route, which is where its
        // special_or_island and island_coupon_10 amounts come from.
        const int i = d.add_fare(1, record_company, "東京", "大阪", 20000, 24000, 16000, 10);
        d.standard_grid(1, i);
        // 7700 shows up as ANK's coupon_4 and J-'s coupon_6, per the table.
        d.tt->fare_extra[1][ix(i)] = 7700;
        // The discount is stored under c.code, so ANK gets its own discount rather than ANA's.
        d.add_discount(c.code, "東京", "大阪", 999, discount, discount2, today, saturday + 1);
        FareRequest r = make_request(record_company, "東京／羽田", "大阪／伊丹", saturday, today);
        if (c.code == "ANK") r.priced_for = "ANK";
        FareState s;
        const FareOutcome o = price_flight(*d.tt, r, s);
        EXPECT_EQ(o.company, c.column) << c.code;
        // The code-to-column mapping must work both ways.
        EXPECT_EQ(engine_company_code(c.column), c.code);
        for (EngineCompany company : engine_companies) {
            for (FareKind kind : fare_kinds) {
                std::int32_t expected = 0;
                if (company == c.column && c.rows.count(kind) != 0) expected = c.rows.at(kind);
                EXPECT_EQ(cell(s, company, kind), expected)
                    << c.code << " column " << engine_company_code(company) << " row "
                    << fare_row_number(kind);
            }
        }
    }
}

TEST(FareEngine, RouteListsAndIslandRoutes) {
    const DayNumber today = day_number(1999, 1, 4);
    // Each call builds a fresh data set with one 20000-yen record on the route, so only the route
    // lists change the result.
    auto row = [&](const std::string& company, const std::string& from, const std::string& to, DayNumber date,
                   FareKind kind) {
        FareData d;
        d.add_fare(1, company, from, to, 20000);
        FareState s = price(d, make_request(company, from, to, date, today));
        return cell(s, *engine_company_of(company), kind);
    };
    const DayNumber march31 = day_number(1999, 3, 31);
    // JAL's super coupon: 東京–大阪 changes on 1999/04/01; both directions.
    EXPECT_EQ(row("JAL", "大阪", "東京", march31, FareKind::super_coupon), 11100);
    EXPECT_EQ(row("JAL", "大阪", "東京", march31 + 1, FareKind::super_coupon), 12000);
    EXPECT_EQ(row("JAL", "東京", "広島", march31, FareKind::super_coupon), 15700);
    EXPECT_EQ(row("JAL", "広島", "東京", march31, FareKind::coupon_4),
              0);  // the super coupon takes the place of the 4-ticket coupon
    EXPECT_EQ(row("JAL", "東京", "松山", march31, FareKind::super_coupon), 0);
    EXPECT_EQ(row("JAL", "東京", "松山", march31, FareKind::coupon_4), 17000);
    EXPECT_EQ(row("JAL", "福岡", "大阪", march31, FareKind::multi_trip), 13650);
    // 福岡–東京 is not on JAL's multi-trip list.
    EXPECT_EQ(row("JAL", "福岡", "東京", march31, FareKind::multi_trip), 0);
    // JAS sells its super coupon on two more routes.
    EXPECT_EQ(row("JAS", "大阪", "佐賀", march31, FareKind::super_coupon), 12100);
    EXPECT_EQ(row("JAS", "釧路", "札幌", march31, FareKind::super_coupon), 10850);
    EXPECT_EQ(row("JAS", "名古屋", "福岡", march31, FareKind::super_coupon), 14650);
    EXPECT_EQ(row("JAL", "大阪", "佐賀", march31, FareKind::super_coupon), 0);
    // ANA's super coupon before and after 1999/04/01.
    EXPECT_EQ(row("ANA", "東京", "岡山", march31, FareKind::super_coupon), 14650);
    EXPECT_EQ(row("ANA", "東京", "岡山", march31 + 1, FareKind::super_coupon), 0);
    EXPECT_EQ(row("ANA", "山形", "東京", march31, FareKind::super_coupon), 9550);
    EXPECT_EQ(row("ANA", "大阪", "東京", march31, FareKind::super_coupon), 11100);
    EXPECT_EQ(row("ANA", "大阪", "東京", march31 + 1, FareKind::super_coupon), 12000);
    EXPECT_EQ(row("ANA", "佐賀", "名古屋", march31 + 1, FareKind::super_coupon), 14650);
    // ANA's wide repeat.
    EXPECT_EQ(row("ANA", "富山", "東京", march31, FareKind::multi_trip), 13600);
    EXPECT_EQ(row("ANA", "東京", "鳥取", march31, FareKind::multi_trip), 18750);
    EXPECT_EQ(row("ANA", "宮崎", "東京", march31, FareKind::multi_trip), 23250);
    EXPECT_EQ(row("ANA", "福岡", "大阪", march31, FareKind::multi_trip), 13600);
    // 福岡–名古屋 is not on ANA's wide repeat list.
    EXPECT_EQ(row("ANA", "福岡", "名古屋", march31, FareKind::multi_trip), 0);
    // JAS's island routes: the island fare takes the place of the 4-ticket coupon.
    EXPECT_EQ(row("JAS", "奄美大島", "鹿児島", march31, FareKind::special_or_island), 16000);
    EXPECT_EQ(row("JAS", "奄美大島", "鹿児島", march31, FareKind::coupon_4), 0);
    EXPECT_EQ(row("JAS", "鹿児島", "徳之島", march31, FareKind::special_or_island), 16000);
    // 屋久島 is not one of the island routes, so it keeps the 4-ticket coupon.
    EXPECT_EQ(row("JAS", "鹿児島", "屋久島", march31, FareKind::special_or_island), 0);
    EXPECT_EQ(row("JAS", "鹿児島", "屋久島", march31, FareKind::coupon_4), 17000);
}

TEST(FareEngine, JacIslandFaresByKindAndTajimaDiscount) {
    const DayNumber today = day_number(2004, 2, 2);
    for (int kind : {0, 10, 14, 15}) {
        FareData d;
        d.add_fare(1, "JAC", "鹿児島", "与論", 20000, 0, 0, kind);
        FareState s = price(d, make_request("JAC", "鹿児島", "与論", today + 5, today));
        // Kinds 10 and 15 count as island routes; 0 and 14 do not.
        const bool island = kind == 10 || kind == 15;
        EXPECT_EQ(cell(s, EngineCompany::jac, FareKind::special_or_island), island ? 18000 : 0) << kind;
        EXPECT_EQ(cell(s, EngineCompany::jac, FareKind::island_coupon_10), island ? 16000 : 0) << kind;
    }
    FareData d;
    d.add_fare(1, "JAC", "大阪", "但馬", 15000);
    d.add_discount("JAC", "但馬", "大阪", 999, 9000, 0, today, today + 30);
    // The 9000 on the discount record is not used; the fare is 0.65 × 15000 = 9750 from the adult
    // fare, and the 但馬 record applies towards 大阪.
    EXPECT_EQ(cell(price(d, make_request("JAC", "但馬", "大阪／伊丹", today + 5, today)), EngineCompany::jac,
                   FareKind::special_sale),
              round_to_50_yen(0.65, 15000));
    // Bought on the travel date, no discount applies.
    EXPECT_EQ(cell(price(d, make_request("JAC", "但馬", "大阪／伊丹", today, today)), EngineCompany::jac,
                   FareKind::special_sale),
              0);
}

TEST(FareEngine, WeekendCommuterRuleUsesDepartureTime) {
    FareData d;
    d.add_fare(1, "ANA", "東京", "大阪", 20000);
    d.add_fare(1, "JAL", "東京", "大阪", 20000);
    const DayNumber monday = day_number(2004, 2, 9);
    ASSERT_EQ(weekday(monday), Weekday::monday);
    struct Case {
        DayNumber date;
        int dep;
        bool ana, jal;
    };
    // ANA allows Monday up to 12:00, Friday from 12:00, and all day on weekends. JAL allows
    // Monday, Friday and weekends at any hour. Neither allows Tuesday or Thursday.
    const Case cases[] = {
        {monday, 1130, true, true},       {monday, 1200, true, true},     {monday, 1201, false, true},
        {monday + 4, 1159, false, true},  {monday + 4, 1200, true, true}, {monday + 4, 1900, true, true},
        {monday + 5, 700, true, true},    {monday + 6, 2000, true, true}, {monday + 1, 900, false, false},
        {monday + 3, 1300, false, false},
    };
    for (const Case& c : cases) {
        for (const std::string company : {"ANA", "JAL"}) {
            FareRequest r = make_request(company, "東京／羽田", "大阪／伊丹", c.date, monday - 7);
            r.departure_time = c.dep;
            const bool expected = company == "ANA" ? c.ana : c.jal;
            // The single-posting fare is round(0.75 × 20000) = 15000.
            EXPECT_EQ(cell(price(d, r), *engine_company_of(company), FareKind::single_posting),
                      expected ? 15000 : 0)
                << company << " " << format_date_weekday(c.date) << " " << c.dep;
        }
    }
}

// Every flight of the sample on random dates, bought on random days: the index finds the records
// the scan finds, whatever the designator, the route and the season.
TEST(FareEngine, IndexPricesTheSampleAsTheScanDoes) {
    // The sample timetable comes from the build directory.
    auto loaded = load_timetable_file(std::filesystem::path(QUORVEL_BIN_DIR) / "timedata.dat");
    ASSERT_TRUE(loaded.ok()) << "the sample_data target builds it";
    const Timetable& tt = *loaded.value();
    const FareIndex index(tt);
    // A fixed seed keeps the dates and flights the same on every run.
    std::mt19937 rng(7);
    const DayNumber first = day_number(2026, 12, 1);
    int priced = 0, discounted = 0;
    for (int n = 0; n < 3000; ++n) {
        // Editions 1 to 3 only; each must hold flights.
        const auto k = static_cast<std::size_t>(std::uniform_int_distribution<int>(1, 3)(rng));
        const int count = tt.edition_flight_count[k];
        ASSERT_GT(count, 0);
        const auto f = static_cast<std::size_t>(std::uniform_int_distribution<int>(1, count)(rng));
        // The company of a flight is stored as its table position in text.
        const auto company = static_cast<std::size_t>(leading_number(tt.flight_company[k][f]));
        const DayNumber today = first + std::uniform_int_distribution<int>(0, 300)(rng);
        const FareRequest r = flight_fare_request(
            trim(tt.company_code[company]), tt.flight_number[k][f],
            tt.airport_name[static_cast<std::size_t>(tt.flight_from[k][f])],
            tt.airport_name[static_cast<std::size_t>(tt.flight_to[k][f])], tt.flight_departure[k][f],
            today + std::uniform_int_distribution<int>(0, 120)(rng), today, {{1, 1}, {5, 3}, {11, 23}});
        FareState scanned, indexed;
        indexed.index = &index;
        const FareOutcome a = price_flight(tt, r, scanned);
        const FareOutcome b = price_flight(tt, r, indexed);
        const std::string where = r.company + std::to_string(r.flight_no) + " " + r.from + "→" + r.to + " " +
                                  format_date(r.travel_date) + " bought " + format_date(today);
        ASSERT_EQ(a.company, b.company) << where;
        ASSERT_EQ(a.missing_message, b.missing_message) << where;
        ASSERT_TRUE(scanned.fare_sheet == indexed.fare_sheet) << where;
        if (a.company && scanned.fare_sheet.at(*a.company, FareKind::adult_one_way) != 0) ++priced;
        if (a.company && scanned.fare_sheet.at(*a.company, FareKind::special_sale) != 0) ++discounted;
    }
    // Enough priced legs and discount records met for the comparison to mean something.
    EXPECT_GT(priced, 1000);
    EXPECT_GT(discounted, 100);
}

}  // namespace
}  // namespace quorvel
