// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/conditions.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace quorvel {
namespace {

// Airport names the checks accept; the city test relies on the part before the full-width slash
// naming the city.
const std::vector<std::string> kAirports = {"東京／羽田", "大阪／伊丹", "福岡", "札幌／千歳"};

// Settings with a 12-hour departure window limit, a 240-minute wait limit and today set to March
// 15 of the given year, so travel years before that year are refused.
CheckSettings settings_for(int year = 2004) {
    CheckSettings s;
    s.airports = kAirports;
    s.window_limit_hours = 12;
    s.wait_limit_minutes = 240;
    s.today = day_number(year, 3, 15);
    return s;
}

// Whether Enter in a field accepts it.
bool accepts(Field field, SearchForm& form, const CheckSettings& settings) {
    // Runs the single-field check with a throwaway conditions record and reports only whether it
    // passed; changes to the form text and message line stay visible to the caller.
    SearchConditions cond;
    return check_field(field, form, cond, settings).accepted;
}

// A form that passes every check: 東京／羽田 → 福岡 on 2004/03/20, 06:00-19:00, 08:00-22:00.
SearchForm good_form() {
    SearchForm f;
    f.from_airport = "東京／羽田";
    f.departure.from_hour = "6";
    f.departure.from_minute = "0";
    f.departure.to_hour = "19";
    f.departure.to_minute = "0";
    f.to_airport = "福岡";
    f.arrival.from_hour = "8";
    f.arrival.from_minute = "0";
    f.arrival.to_hour = "22";
    f.arrival.to_minute = "0";
    // A 60-minute wait is within the 240-minute limit of settings_for.
    f.max_wait = "60";
    f.travel_year = "2004";
    f.travel_month = "3";
    f.travel_day = "20";
    return f;
}

// One row of the time-field table; written shows what the check leaves in the field, so defaults
// filled in for empty text can be checked.
struct TimeCase {
    Field field;
    const char* text;
    bool accepted;
    const char* written;  // the field text after the check
};

TEST(Conditions, HourAndMinuteFieldsTakeDefaultsAndRanges) {
    // Empty or blank text takes the field's default (5 for the departure start hour, 6 for the
    // arrival start hour, 23 for end hours, 0 for minutes). Text that is out of range, not a
    // number, fractional or too large to hold is refused and left as typed. Text with spaces
    // around it is accepted and kept as typed, and hour 24 is allowed.
    const TimeCase cases[] = {
        {Field::departure_from_hour, "", true, "5"},
        {Field::departure_from_hour, "  ", true, "5"},
        {Field::departure_from_hour, "4", false, "4"},
        {Field::departure_from_hour, "25", false, "25"},
        {Field::departure_from_hour, "24", true, "24"},
        {Field::departure_from_hour, "5", true, "5"},
        {Field::departure_from_hour, "x", false, "x"},
        {Field::departure_from_hour, "1.5", false, "1.5"},
        {Field::departure_from_hour, " 7 ", true, " 7 "},
        {Field::departure_from_minute, "", true, "0"},
        {Field::departure_from_minute, "59", true, "59"},
        {Field::departure_from_minute, "60", false, "60"},
        {Field::departure_from_minute, "-1", false, "-1"},
        {Field::departure_from_minute, "00", true, "00"},
        {Field::departure_to_hour, "", true, "23"},
        {Field::arrival_from_hour, "", true, "6"},
        {Field::arrival_from_minute, "", true, "0"},
        {Field::arrival_to_hour, "", true, "23"},
        {Field::arrival_to_hour, "99999999999", false, "99999999999"},
    };
    for (const TimeCase& c : cases) {
        SearchForm f = good_form();
        // text(field) gives writable access to the string behind a Field, so one table covers all
        // the time fields.
        f.text(c.field) = c.text;
        f.message = "earlier message";
        SearchConditions cond;
        const FieldCheck r = check_field(c.field, f, cond, settings_for());
        EXPECT_EQ(r.accepted, c.accepted) << "text '" << c.text << "'";
        EXPECT_EQ(f.text(c.field), c.written);
        // On acceptance the focus moves to the next enumerator, so the Field enum must list the
        // fields in the form's input order; on refusal the focus stays put.
        EXPECT_EQ(r.focus, c.accepted ? static_cast<Field>(static_cast<int>(c.field) + 1) : c.field);
        // A refused time says nothing; one accepted clears whatever the line said before.
        EXPECT_EQ(f.message, c.accepted ? "" : "earlier message");
    }
}

TEST(Conditions, WindowsMustNotRunBackwards) {
    SearchForm f = good_form();
    // Comma expressions set the four fields in one statement. 10:45 to 10:30 runs backwards and is
    // refused at the end minute, while an equal start and end (10:45 to 10:45) passes.
    f.departure.from_hour = "10", f.departure.from_minute = "45", f.departure.to_hour = "10",
    f.departure.to_minute = "30";
    EXPECT_FALSE(accepts(Field::departure_to_minute, f, settings_for()));
    f.departure.to_minute = "45";
    EXPECT_TRUE(accepts(Field::departure_to_minute, f, settings_for()));
    // 9:59 is refused against a 10:45 start even though minute 59 exceeds 45, so the whole time is
    // compared, not each part.
    f.departure.to_hour = "9", f.departure.to_minute = "59";
    EXPECT_FALSE(accepts(Field::departure_to_minute, f, settings_for()));
    f.departure.to_hour = "11", f.departure.to_minute = "";  // an empty end minute becomes 59
    EXPECT_TRUE(accepts(Field::departure_to_minute, f, settings_for()));
    EXPECT_EQ(f.departure.to_minute, "59");

    // The arrival window keeps the same rule: 20:10 to 20:09 is refused, 20:10 to 20:10 is
    // accepted.
    f.arrival.from_hour = "20", f.arrival.from_minute = "10", f.arrival.to_hour = "20",
    f.arrival.to_minute = "9";
    EXPECT_FALSE(accepts(Field::arrival_to_minute, f, settings_for()));
    f.arrival.to_minute = "10";
    EXPECT_TRUE(accepts(Field::arrival_to_minute, f, settings_for()));
}

TEST(Conditions, AirportChecksShowTheirMessages) {
    const CheckSettings s = settings_for();
    SearchForm f = good_form();
    // Spaces around the name are trimmed before the lookup; the city part alone ("東京") is not in
    // kAirports and gets the generic input error.
    f.from_airport = "  東京／羽田 ";
    EXPECT_TRUE(accepts(Field::from_airport, f, s));
    EXPECT_EQ(f.message, "");
    f.from_airport = "東京";
    EXPECT_FALSE(accepts(Field::from_airport, f, s));
    EXPECT_EQ(f.message, "入力エラーです");

    // Sameness is tested after trimming, so "福岡 " and " 福岡" count as one airport; an unlisted name
    // such as 那覇 gets the generic error instead.
    f.from_airport = "福岡 ";
    f.to_airport = " 福岡";
    EXPECT_FALSE(accepts(Field::to_airport, f, s));
    EXPECT_EQ(f.message, "出発地と到着地が同じです");
    f.from_airport = "東京／羽田";
    f.to_airport = "那覇";
    EXPECT_FALSE(accepts(Field::to_airport, f, s));
    EXPECT_EQ(f.message, "入力エラーです");
    f.to_airport = "札幌／千歳";
    EXPECT_TRUE(accepts(Field::to_airport, f, s));
    EXPECT_EQ(f.message, "");
}

TEST(Conditions, ACityIsAnAirportButNotBesideItsMembersNorInASeatEnquiry) {
    // Adds the cities 東京 and 大阪 as selectable entries beside their own airports.
    const std::vector<std::string> with_cities = {"東京／羽田", "大阪／伊丹", "福岡",
                                                  "東京／成田", "東京",       "大阪"};
    CheckSettings s = settings_for();
    s.airports = with_cities;
    // Each pair names one place, either a city and one of its airports in either order or the same
    // city with a space; the departure field passes alone, but the arrival check refuses the pair
    // as same-place.
    const std::pair<const char*, const char*> same[] = {
        {"東京", "東京／成田"}, {"東京／羽田", "東京"}, {"東京", " 東京"}, {"大阪／伊丹", "大阪"}};
    for (const auto& [from, to] : same) {
        SearchForm f = good_form();
        f.from_airport = from, f.to_airport = to;
        EXPECT_TRUE(accepts(Field::from_airport, f, s));
        EXPECT_FALSE(accepts(Field::to_airport, f, s)) << from << "→" << to;
        EXPECT_EQ(f.message, "出発地と到着地が同じです");
    }
    // A city is accepted at either end by the full check and stored as typed, but for a seat
    // enquiry the full check refuses it and puts the focus on the field holding the city.
    for (const bool city_departs : {true, false}) {
        SearchForm f = good_form();
        (city_departs ? f.from_airport : f.to_airport) = "大阪";
        SearchConditions cond;
        EXPECT_TRUE(check_search_form(f, cond, s, {}).accepted);
        EXPECT_EQ(city_departs ? cond.from_airport : cond.to_airport, "大阪");
        cond.for_seat_enquiry = true;
        const FullCheck enquiry = check_search_form(f, cond, s, {});
        EXPECT_FALSE(enquiry.accepted);
        EXPECT_EQ(enquiry.focus, city_departs ? Field::from_airport : Field::to_airport);
        EXPECT_EQ(f.message, "空席照会は空港を指定してください");
    }
}

// The limit message shows the limit from settings in full-width digits; "-1" gets the limit
// message, not the non-digit one, so a leading minus is read as part of the number.
TEST(Conditions, WaitCheckUsesTheSettingsLimit) {
    CheckSettings s = settings_for();
    SearchForm f = good_form();
    f.max_wait = "300";
    EXPECT_FALSE(accepts(Field::max_wait, f, s));
    EXPECT_EQ(f.message, "待ち合わせ時間は２４０分以内としてください");
    f.max_wait = "abc";
    EXPECT_FALSE(accepts(Field::max_wait, f, s));
    EXPECT_EQ(f.message, "数字以外の文字が入力されています");
    f.max_wait = "";
    EXPECT_TRUE(accepts(Field::max_wait, f, s));
    // An empty wait is filled in as 60 and clears the message line.
    EXPECT_EQ(f.max_wait, "60");
    EXPECT_EQ(f.message, "");
    f.max_wait = "-1";
    EXPECT_FALSE(accepts(Field::max_wait, f, s));
    EXPECT_EQ(f.message, "待ち合わせ時間は２４０分以内としてください");
    f.max_wait = "240";
    EXPECT_TRUE(accepts(Field::max_wait, f, s));

    s.wait_limit_minutes = 90;
    f.max_wait = "91";
    EXPECT_FALSE(accepts(Field::max_wait, f, s));
    EXPECT_EQ(f.message, "待ち合わせ時間は９０分以内としてください");
    s.wait_limit_minutes = 0;  // an unset limit is 240
    f.max_wait = "241";
    EXPECT_FALSE(accepts(Field::max_wait, f, s));
    EXPECT_EQ(f.message, "待ち合わせ時間は２４０分以内としてください");
}

TEST(Conditions, DepartureWindowWidthOnlyWithConnections) {
    CheckSettings s = settings_for();
    // Runs the full check with a confirmation that always answers yes and returns the refusal
    // message, or an empty string on acceptance; the first expectation ties acceptance to an empty
    // message line.
    const auto refused_width = [&](SearchForm f) {
        SearchConditions cond;
        const FullCheck r = check_search_form(f, cond, s, [] { return true; });
        EXPECT_EQ(r.accepted, f.message.empty());
        return r.accepted ? std::string() : f.message;
    };
    SearchForm f = good_form();  // 6:00 to 19:00, 13 hours
    f.connections = Connections::one;
    // The good form spans hours 6 to 19, i.e. 13, above the 12-hour limit; the width is refused
    // with one connection and passes with none.
    EXPECT_EQ(refused_width(f), "出発時刻の範囲は１２時間以内としてください");
    f.connections = Connections::none;
    EXPECT_EQ(refused_width(f), "");
    f.connections = Connections::two;
    f.departure.to_hour = "18", f.departure.to_minute = "59";  // minutes are not considered
    // 18:59 gives 18 − 6 = 12 hours, not above 12, so it passes; lowering the limit to 8 refuses
    // the same window, and the message shows 8.
    EXPECT_EQ(refused_width(f), "");
    s.window_limit_hours = 8;
    EXPECT_EQ(refused_width(f), "出発時刻の範囲は８時間以内としてください");
}

TEST(Conditions, DateChecksKeepTheEnteredParts) {
    const CheckSettings s = settings_for(2004);
    SearchForm f = good_form();
    SearchConditions c;
    // 2004-02-29 exists, so the day check fills travel_date and the weekday, and on success sends
    // the focus back to the from-airport field.
    f.travel_year = "2004", f.travel_month = "2", f.travel_day = "29";
    FieldCheck d = check_field(Field::travel_day, f, c, s);
    EXPECT_TRUE(d.accepted);
    EXPECT_EQ(d.focus, Field::from_airport);
    EXPECT_EQ(c.travel_date, day_number(2004, 2, 29));
    EXPECT_EQ(c.travel_weekday, Weekday::sunday);
    EXPECT_EQ(format_weekday_paren(c.travel_date), "(日)");

    // 2005-02-29 is refused; the year part is still stored in travel_year, while travel_date keeps
    // its earlier value.
    f.travel_year = "2005";
    EXPECT_FALSE(check_field(Field::travel_day, f, c, s).accepted);
    EXPECT_EQ(c.travel_year, 2005);
    EXPECT_EQ(c.travel_date, day_number(2004, 2, 29));  // a refused day leaves the date alone
    f.travel_month = "4", f.travel_day = "31";
    EXPECT_FALSE(check_field(Field::travel_day, f, c, s).accepted);
    f.travel_year = "2100", f.travel_month = "2", f.travel_day = "29";  // not a leap year
    EXPECT_FALSE(check_field(Field::travel_day, f, c, s).accepted);
    f.travel_year = "2000";  // a leap year, but before this year
    EXPECT_FALSE(check_field(Field::travel_year, f, c, s).accepted);
    EXPECT_EQ(c.travel_year, 2000);
    // The year field alone refuses 2000 as before this year, but the day check only asks whether
    // the date exists; once it passes, the focus goes to the first earlier date part that fails
    // its own check.
    d = check_field(Field::travel_day, f, c, s);
    EXPECT_TRUE(d.accepted);  // the day alone decides
    EXPECT_EQ(d.focus, Field::travel_year);

    // Month 13 is refused by the day check, which moves the focus to the month and still stores 13
    // in travel_month.
    f.travel_year = "2004", f.travel_month = "13", f.travel_day = "1";
    d = check_field(Field::travel_day, f, c, s);
    EXPECT_FALSE(d.accepted);
    EXPECT_EQ(d.focus, Field::travel_month);
    EXPECT_EQ(c.travel_month, 13);
    f.travel_month = "x";
    EXPECT_FALSE(accepts(Field::travel_month, f, settings_for()));
    f.travel_year = "99999";  // no four-digit year
    EXPECT_FALSE(accepts(Field::travel_year, f, s));
    f.travel_year = "2004", f.travel_month = "12", f.travel_day = "31";
    EXPECT_EQ(check_field(Field::travel_day, f, c, s).focus, Field::from_airport);
}

TEST(Conditions, FullCheckStopsAtTheFirstRefusedField) {
    const CheckSettings s = settings_for();
    // Each case spoils one field of the good form; the full check must refuse it, focus that
    // field, and write nothing, which the "unchanged" from_airport shows even when the spoiled
    // field comes after it.
    struct Case {
        Field field;
        const char* text;
        Field focus;
    } cases[] = {{Field::from_airport, "x", Field::from_airport},
                 {Field::departure_from_hour, "4", Field::departure_from_hour},
                 {Field::departure_to_minute, "x", Field::departure_to_minute},
                 {Field::to_airport, "東京／羽田", Field::to_airport},
                 {Field::arrival_to_hour, "25", Field::arrival_to_hour},
                 {Field::max_wait, "x", Field::max_wait},
                 {Field::travel_year, "2003", Field::travel_year},
                 {Field::travel_month, "0", Field::travel_month},
                 {Field::travel_day, "32", Field::travel_day}};
    for (const Case& c : cases) {
        SearchForm f = good_form();
        f.text(c.field) = c.text;
        SearchConditions cond;
        cond.from_airport = "unchanged";
        const FullCheck r = check_search_form(f, cond, s, [] { return true; });
        EXPECT_FALSE(r.accepted) << c.text;
        EXPECT_EQ(r.focus, c.focus) << c.text;
        EXPECT_EQ(cond.from_airport, "unchanged");
    }
    // The width check runs after the wait check and puts the focus into the first departure hour.
    SearchForm f = good_form();
    // With two connections every field passes, then the 13-hour departure window fails the width
    // check.
    f.connections = Connections::two;
    SearchConditions cond;
    const FullCheck r = check_search_form(f, cond, s, [] { return true; });
    EXPECT_EQ(r.focus, Field::departure_from_hour);
    EXPECT_EQ(f.message, "出発時刻の範囲は１２時間以内としてください");
}

TEST(Conditions, SeatEnquiryIgnoresTheConnectionOption) {
    const CheckSettings s = settings_for();
    SearchForm f = good_form();  // 6:00 to 19:00, wider than window_limit_hours
    f.connections = Connections::two;
    SearchConditions cond;
    cond.for_seat_enquiry = true;
    cond.connection_count = 0;
    int asked = 0;
    // The callback counts confirmation requests; the comma operator increments and then answers
    // yes.
    const FullCheck r = check_search_form(f, cond, s, [&] { return ++asked, true; });
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(asked, 0);
    // For a seat enquiry the connection option is skipped entirely: no width check, no question,
    // and connection_count keeps its 0. The same form without the enquiry flag fails the width
    // check.
    EXPECT_EQ(cond.connection_count, 0);
    cond.for_seat_enquiry = false;
    EXPECT_FALSE(check_search_form(f, cond, s, [] { return true; }).accepted);
}

TEST(Conditions, FullCheckSetsTheConditionValues) {
    const CheckSettings s = settings_for();
    SearchForm f = good_form();
    f.from_airport = " 東京／羽田 ";
    // With all time and wait fields empty, the full check stores defaults as HHMM integers: 500,
    // 2359 (empty end minute 59), 600, 2359, and a 60-minute wait.
    f.departure.from_hour = "", f.departure.from_minute = "", f.departure.to_hour = "",
    f.departure.to_minute = "";
    f.arrival.from_hour = "", f.arrival.from_minute = "", f.arrival.to_hour = "", f.arrival.to_minute = "",
    f.max_wait = "";
    f.one_per_flight = true;
    SearchConditions cond;
    int asked = 0;
    const FullCheck r = check_search_form(f, cond, s, [&] { return ++asked, true; });
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(asked, 0);  // direct flights only: no question
    EXPECT_EQ(cond.from_airport, "東京／羽田");
    EXPECT_EQ(cond.to_airport, "福岡");
    EXPECT_EQ(cond.departure_from, 500);
    EXPECT_EQ(cond.departure_to, 2359);
    EXPECT_EQ(cond.arrival_from, 600);
    EXPECT_EQ(cond.arrival_to, 2359);
    EXPECT_EQ(cond.max_wait, 60);
    EXPECT_EQ(cond.connection_count, 0);
    // The form's one_per_flight flag becomes one_result_per_flight.
    EXPECT_TRUE(cond.one_result_per_flight);
    EXPECT_EQ(cond.travel_date, day_number(2004, 3, 20));
    // 2004-03-20 is a Saturday.
    EXPECT_EQ(cond.travel_weekday, Weekday::saturday);
}

TEST(Conditions, ConfirmationCancelKeepsTheValuesTakenSoFar) {
    const CheckSettings s = settings_for();
    SearchForm f = good_form();
    // 6:00 to 17:00 is 11 hours, within the 12-hour limit, so with two connections the check goes
    // on to the confirmation question, and answering no cancels.
    f.departure.to_hour = "17";
    f.connections = Connections::two;
    f.one_per_flight = true;
    SearchConditions cond;
    cond.one_result_per_flight = false;
    int asked = 0;
    FullCheck r = check_search_form(f, cond, s, [&] { return ++asked, false; });
    EXPECT_FALSE(r.accepted);
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(asked, 1);
    // Values taken before the question stay in cond after the cancel, while the per-flight option
    // is taken only after it.
    EXPECT_EQ(cond.connection_count, 2);
    EXPECT_EQ(cond.departure_to, 1700);
    EXPECT_FALSE(cond.one_result_per_flight);  // taken only after the question

    // A seat enquiry reads no options and asks nothing.
    SearchConditions enquiry;
    enquiry.for_seat_enquiry = true;
    asked = 0;
    r = check_search_form(f, enquiry, s, [&] { return ++asked, false; });
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(enquiry.connection_count, 0);
}

TEST(Conditions, FormStartsFromTheLastSearchAndToday) {
    // The previous search holds HHMM integers: 705 becomes hour "7" and minute "5" without
    // padding, and 2400 gives the end minute "0".
    SearchConditions cond;
    cond.from_airport = "福岡";
    cond.departure_from = 705;
    cond.departure_to = 2359;
    cond.arrival_from = 600;
    cond.arrival_to = 2400;
    cond.max_wait = 45;
    cond.connection_count = 2;
    cond.one_result_per_flight = true;
    const DayNumber today = day_number(2004, 1, 7);
    // initial_search_form also writes today's date and weekday into cond; 2004-01-07 is a
    // Wednesday.
    SearchForm f = initial_search_form(cond, today);
    EXPECT_EQ(f.from_airport, "福岡");
    EXPECT_EQ(f.departure.from_hour, "7");
    EXPECT_EQ(f.departure.from_minute, "5");
    EXPECT_EQ(f.arrival.to_minute, "0");
    EXPECT_EQ(f.max_wait, "45");
    EXPECT_EQ(f.connections, Connections::two);
    EXPECT_TRUE(f.one_per_flight);
    EXPECT_EQ(f.travel_year, "2004");
    EXPECT_EQ(f.travel_month, "1");
    EXPECT_EQ(f.travel_day, "7");
    EXPECT_EQ(cond.travel_date, today);
    EXPECT_EQ(cond.travel_weekday, Weekday::wednesday);
}

}  // namespace
}  // namespace quorvel
