// SPDX-License-Identifier: GPL-3.0-or-later
#include "fares/fare_engine.hpp"

#include <cmath>
#include <cstddef>
#include <vector>

#include "common/text.hpp"
#include "fares/fare_index.hpp"

namespace quorvel {

namespace {

// Converts an int index to size_t for subscripts. A negative int would wrap to a huge index.
constexpr std::size_t ix(int i) { return static_cast<std::size_t>(i); }

// The campaign windows and the discount-season windows all lie in 1999.
bool within(DayNumber d, int m1, int d1, int m2, int d2) {
    // Whole DayNumbers are compared against dates in 1999, so a window matches only dates in that
    // year. within(d, 8, 1, 8, 25) holds for 1999-08-10 but not for 2000-08-10.
    return d >= day_number(1999, m1, d1) && d <= day_number(1999, m2, d2);
}

bool route_is(const FareState& s, std::string_view a, std::string_view b) {
    // The route matches in either direction. The keys must equal the list's names exactly, after
    // look_up_fare has folded the airport names.
    return (s.from_key == a && s.to_key == b) || (s.from_key == b && s.to_key == a);
}

struct RouteFare {
    std::string_view a, b;
    std::int32_t amount;
};

// The amount of the last line of a route list that names the route, or 0.
template <std::size_t N>
std::int32_t route_list_fare(const FareState& s, const std::array<RouteFare, N>& list) {
    // Every line is checked, and a later matching line overrides an earlier one. A route that no
    // line names gives 0, which the callers set as no fare.
    std::int32_t found = 0;
    for (const auto& line : list)
        if (route_is(s, line.a, line.b)) found = line.amount;
    return found;
}

// JAL's super coupon (ｽｰﾊﾟｰ回数券): the routes it was sold on and their fares.
std::int32_t jal_super_coupon_fare(const FareState& s) {
    // Tokyo–Osaka is 12000 from 1999-04-01 on and 11100 before that.
    const std::int32_t tokyo_osaka = s.request.travel_date >= day_number(1999, 4, 1) ? 12000 : 11100;
    const std::array<RouteFare, 4> routes{{{"東京", "大阪", tokyo_osaka},
                                           {"東京", "広島", 15700},
                                           {"福岡", "大阪", 12100},
                                           {"名古屋", "福岡", 14650}}};
    return route_list_fare(s, routes);
}

// JAS sold it on JAL's routes and two of its own.
std::int32_t jas_super_coupon_fare(const FareState& s) {
    const std::array<RouteFare, 2> extra{{{"佐賀", "大阪", 12100}, {"札幌", "釧路", 10850}}};
    // JAS's own two routes are tried first. Any other route falls back to JAL's list, and a route
    // in neither gives 0.
    const std::int32_t more = route_list_fare(s, extra);
    return more != 0 ? more : jal_super_coupon_fare(s);
}

// ANA's super coupon, whose routes changed on 1999/04/01.
std::int32_t ana_super_coupon_fare(const FareState& s) {
    // The switch is inclusive: 1999-03-31 still uses the earlier list of nine routes.
    if (s.request.travel_date <= day_number(1999, 3, 31)) {
        const std::array<RouteFare, 9> before{{{"東京", "大阪", 11100},
                                               {"東京", "岡山", 14650},
                                               {"東京", "広島", 15700},
                                               {"東京", "山口宇部", 18750},
                                               {"東京", "山形", 9550},
                                               {"福岡", "大阪", 12100},
                                               {"佐賀", "大阪", 12100},
                                               {"名古屋", "福岡", 14650},
                                               {"名古屋", "佐賀", 14650}}};
        return route_list_fare(s, before);
    }
    const std::array<RouteFare, 6> after{{{"東京", "大阪", 12000},
                                          {"東京", "広島", 15700},
                                          {"福岡", "大阪", 12100},
                                          {"佐賀", "大阪", 12100},
                                          {"名古屋", "福岡", 14650},
                                          {"名古屋", "佐賀", 14650}}};
    return route_list_fare(s, after);
}

// ANA's wide repeat (ﾜｲﾄﾞﾘﾋﾟｰﾄ).
std::int32_t ana_wide_repeat_fare(const FareState& s) {
    const std::array<RouteFare, 13> routes{{{"東京", "大阪", 13600},
                                            {"東京", "小松", 13600},
                                            {"東京", "富山", 13600},
                                            {"東京", "岡山", 18750},
                                            {"東京", "広島", 18750},
                                            {"東京", "高松", 18750},
                                            {"東京", "鳥取", 18750},
                                            {"東京", "福岡", 23250},
                                            {"東京", "佐賀", 23250},
                                            {"東京", "熊本", 23250},
                                            {"東京", "宮崎", 23250},
                                            {"大阪", "富山", 13600},
                                            {"大阪", "福岡", 13600}}};
    // A route that is not in the list gives 0. price_ana then sets multi_trip to 0.
    return route_list_fare(s, routes);
}

// The island routes on which JAS sold its island fare.
bool is_jas_island_route(const FareState& s) {
    // Each of the four pairs matches in either direction.
    return route_is(s, "東京", "奄美大島") || route_is(s, "大阪", "奄美大島") ||
           route_is(s, "鹿児島", "奄美大島") || route_is(s, "鹿児島", "徳之島");
}

// Which passes of the discount lookup a record takes part in, by the season of the travel date.
struct Passes {
    // pass1 admits a record to the lowest-fare pass, which gives the special-sale fare. pass2
    // admits it to the last-record pass, which gives the day-return fare.
    bool pass1 = false;
    bool pass2 = false;
};

// The travel date's place in the discount rules' periods, worked out once for all the records.
struct DiscountDays {
    // October means Oct 8–11, late summer means Jul 16–31 or Aug 26–31, and august means Aug 1–25.
    // Through within, each of these can hold only for dates in 1999.
    explicit DiscountDays(DayNumber d)
        : october(within(d, 10, 8, 10, 11)),
          late_summer(within(d, 7, 16, 7, 31) || within(d, 8, 26, 8, 31)),
          august(within(d, 8, 1, 8, 25)) {}
    bool october, late_summer, august;
};

// Ordinary-season codes: 1 opens both passes, 2 opens pass1 and opens pass2 except in the October
// window, and 3 opens both only outside it. Busy season never opens pass2: code 1 always opens
// pass1, while codes 2 and 3 open it only in late summer or in August. Off-peak opens pass1 only
// for code 1. Any other code or season opens nothing.
Passes eligibility(const Timetable& tt, int i, Season season, const DiscountDays& days) {
    const bool october = days.october;
    switch (season) {
        case Season::ordinary:
            switch (tt.discount_ordinary_rule[ix(i)]) {
                case 1:
                    return {true, true};
                case 2:
                    return {true, !october};
                case 3:
                    return {!october, !october};
                default:
                    return {};
            }
        case Season::busy:
            switch (tt.discount_busy_rule[ix(i)]) {
                case 1:
                    return {true, false};
                case 2:
                    return {days.late_summer, false};
                case 3:
                    return {days.august, false};
                default:
                    return {};
            }
        case Season::off_peak:
            return tt.discount_off_peak_rule[ix(i)] == 1 ? Passes{true, false} : Passes{};
        case Season::other:
            break;
    }
    return {};
}

// The company and route a discount record must name, trimmed once for all the records.
struct DiscountRoute {
    explicit DiscountRoute(const FareState& s)
        : company(trimmed(s.request.company)), from(trimmed(s.from_key)), to(trimmed(s.to_key)) {}
    std::string_view company, from, to;
};

bool discount_qualifies(const Timetable& tt, const FareState& s, const DiscountRoute& route, int i) {
    const auto& r = s.request;
    // The company must match exactly, but each airport matches when the record's trimmed name
    // starts with the folded key. A longer record name that begins with the key therefore still
    // qualifies.
    if (trimmed(tt.discount_company[ix(i)]) != route.company) return false;
    if (!starts_with(trimmed(tt.discount_from[ix(i)]), route.from)) return false;
    if (!starts_with(trimmed(tt.discount_to[ix(i)]), route.to)) return false;
    const int flight = tt.discount_flight[ix(i)];
    // A record flight number of 999 matches every flight.
    if (flight != r.flight_no && flight != 999) return false;
    // Both ends of the validity range are inclusive.
    return tt.discount_valid_from[ix(i)] <= r.travel_date && r.travel_date <= tt.discount_valid_to[ix(i)];
}

// The fare grid of a record has four advance-purchase columns per day type and one busy-season fare.
enum class GridColumn { first = 1, second, third, fourth };

// One company's column of the fare sheet and the rules the company procedures share.
class Column {
  public:
    // Building a Column runs find_season, so the season, season_fare and blackout flags are set
    // before any pricing step. look_up_fare must already have filled amount1..amount3, because
    // season_fare is copied from them.
    Column(const Timetable& tt, FareState& s, EngineCompany company) : tt_(tt), s_(s), c_(company) {
        find_season(tt, s);
    }

    // Every write goes to this company's column of the state's fare sheet.
    void set(FareKind kind, std::int32_t v) { s_.fare_sheet.set(c_, kind, v); }
    std::int32_t get(FareKind kind) const { return s_.fare_sheet.at(c_, kind); }

    // This is 0 for travel today, negative for a past date, and 28 for a date four weeks ahead.
    int days_ahead() const { return s_.request.travel_date - s_.request.today; }
    Weekday weekday() const { return s_.travel_weekday; }
    // Sundays, Fridays, Saturdays and holidays take the grid's peak-day fares.
    bool peak_day() const {
        const Weekday w = s_.travel_weekday;
        return w == Weekday::sunday || w == Weekday::friday || w == Weekday::saturday || s_.holiday;
    }
    bool outside_winter_blackout() const { return !s_.winter_blackout; }
    bool outside_august_blackout() const { return !s_.august_blackout; }
    bool outside_october_blackout() const { return !s_.october_blackout; }
    bool outside_busy_season() const { return s_.season != Season::busy; }

    std::int32_t grid(GridColumn j) const {
        const std::size_t column = ix(static_cast<int>(j));
        // Row 1 of the grid holds the ordinary-day fares and row 2 the peak-day fares.
        const std::size_t day = peak_day() ? 2 : 1;
        // The grid is indexed [table][column 1–4][day row][record]. GridColumn::second on a
        // Saturday reads [t][2][2][r].
        return tt_.fare_grid[ix(s_.fare_table)][column][day][ix(s_.fare_record)];
    }
    // The busy-season fare sits in column 5, row 1, whatever the weekday.
    std::int32_t busy_grid() const { return tt_.fare_grid[ix(s_.fare_table)][5][1][ix(s_.fare_record)]; }
    std::int32_t fare_extra() const { return tt_.fare_extra[ix(s_.fare_table)][ix(s_.fare_record)]; }
    // The record's class code (10 and 15 mark JAC's island routes).
    int record_class() const { return tt_.fare_kind[ix(s_.fare_table)][ix(s_.fare_record)]; }

    // A 28-day advance fare: the grid fare when bought 28 days or more ahead, outside the busy season
    // and the winter blackout. With busy_alt, a busy-season date 28 days or more ahead and outside
    // the August blackout takes the grid's busy-season fare instead.
    void advance_28_days(FareKind kind, GridColumn j, bool busy_alt) {
        // days_ahead() > 27 means 28 days or more. The first line needs a date outside the busy
        // season and the second a date inside it, so at most one of them sets the fare.
        if (outside_winter_blackout() && outside_busy_season() && days_ahead() > 27) set(kind, grid(j));
        if (busy_alt && s_.season == Season::busy && days_ahead() > 27 && outside_august_blackout())
            set(kind, busy_grid());
    }
    // The 21-day advance fare: 21 days or more ahead, outside the busy season and the October blackout.
    void advance_21_days() {
        // > 20 means 21 days or more ahead. This fare always reads the third grid column.
        if (outside_october_blackout() && outside_busy_season() && days_ahead() > 20)
            set(FareKind::advance_21, grid(GridColumn::third));
    }
    // The 14-day advance fare: 14 days or more ahead, outside the busy season and the winter
    // blackout, or for JAS and JAC the October blackout.
    void advance_14_days(bool october_closes) {
        // JAS and JAC pass true, so for them the October blackout closes the 14-day fare in place
        // of the winter one.
        const bool open = october_closes ? outside_october_blackout() : outside_winter_blackout();
        if (open && outside_busy_season() && days_ahead() > 13)
            set(FareKind::advance_14, grid(GridColumn::fourth));
    }
    // Coupons are a share of the first amount, not sold in the August blackout.
    void coupon(FareKind kind, double p) {
        // For example, a share of 0.85 of 21000 is 17850 after rounding to 50 yen. Nothing is
        // written between Aug 1 and Aug 25 of 1999.
        if (outside_august_blackout()) set(kind, round_to_50_yen(p, s_.amount1));
    }
    // The special-sale and day-return fares from the discount records, for a travel date after today.
    void discount_fares() {
        // Travel today or on a past date gets neither discount fare.
        if (days_ahead() <= 0) return;
        const DiscountFares t = apply_discount_fares(tt_, s_);
        // A zero result means no qualifying record, and the sheet entry is left as it was.
        if (t.lowest_discount != 0) set(FareKind::special_sale, t.lowest_discount);
        if (t.last_discount != 0) set(FareKind::day_return, t.last_discount);
    }
    // The single-posting fare on Sunday, Monday, Friday and Saturday.
    void single_posting() {
        const Weekday w = weekday();
        // The fare is 75% of the season fare, so a season fare of 12100 gives 9075, rounded to
        // 9100.
        if (outside_august_blackout() &&
            (w == Weekday::sunday || w == Weekday::monday || w == Weekday::friday || w == Weekday::saturday))
            set(FareKind::single_posting, round_to_50_yen(0.75, s_.season_fare));
    }
    // The single-posting fare by the weekend-commuter rule: Saturday and Sunday, Monday mornings,
    // Friday afternoons.
    void single_posting_weekend_commuter() {
        const Weekday w = weekday();
        const int dep = s_.request.departure_time;
        const bool commuting = w == Weekday::sunday || w == Weekday::saturday ||
                               (w == Weekday::monday && dep <= 1200) || (w == Weekday::friday && dep >= 1200);
        if (outside_august_blackout() && commuting)
            set(FareKind::single_posting, round_to_50_yen(0.75, s_.season_fare));
    }

  private:
    // Column holds references, so it must not outlive the timetable or the state it was built
    // from.
    const Timetable& tt_;
    FareState& s_;
    EngineCompany c_;
};

void price_jal(const Timetable& tt, FareState& s) {
    Column col(tt, s, EngineCompany::jal);
    // The adult fare is the season's fare, which is 0 when the date falls in Season::other.
    col.set(FareKind::adult_one_way, s.season_fare);
    col.advance_28_days(FareKind::advance_28, GridColumn::second, true);
    col.advance_21_days();
    col.advance_14_days(false);
    col.coupon(FareKind::coupon_6, 0.85);
    if (col.outside_august_blackout()) col.set(FareKind::super_coupon, jal_super_coupon_fare(s));
    // The order matters: the 4-coupon fare is set only when the sheet's super-coupon entry is
    // still 0 after the line above.
    if (col.get(FareKind::super_coupon) == 0) col.coupon(FareKind::coupon_4, 0.85);
    col.discount_fares();
    col.single_posting();
    // Tokyo–Osaka and Fukuoka–Osaka get a fixed multi-trip fare of 13650, with no blackout check.
    if (route_is(s, "東京", "大阪") || route_is(s, "福岡", "大阪")) col.set(FareKind::multi_trip, 13650);
}

void price_ana(const Timetable& tt, FareState& s) {
    Column col(tt, s, EngineCompany::ana);
    col.set(FareKind::adult_one_way, s.season_fare);
    // The super-early and 28-day fares both use the 28-day rule, from grid columns 1 and 2. On
    // busy dates both take the busy-season fare.
    col.advance_28_days(FareKind::super_early, GridColumn::first, true);
    col.advance_28_days(FareKind::advance_28, GridColumn::second, true);
    col.advance_21_days();
    col.advance_14_days(false);
    col.coupon(FareKind::coupon_6, 0.85);
    col.coupon(FareKind::coupon_4, 0.85);
    if (col.outside_august_blackout()) col.set(FareKind::super_coupon, ana_super_coupon_fare(s));
    col.discount_fares();
    col.single_posting_weekend_commuter();
    // On routes outside the wide-repeat list this writes 0.
    if (col.outside_august_blackout()) col.set(FareKind::multi_trip, ana_wide_repeat_fare(s));
}

void price_jas(const Timetable& tt, FareState& s) {
    Column col(tt, s, EngineCompany::jas);
    col.set(FareKind::adult_one_way, s.season_fare);
    // JAS's super-early fare has no busy-season alternative. Its 28-day fare also reads column 1,
    // so outside the busy season both fares are equal.
    col.advance_28_days(FareKind::super_early, GridColumn::first, false);
    col.advance_28_days(FareKind::advance_28, GridColumn::first, true);
    col.advance_21_days();
    col.advance_14_days(true);
    col.coupon(FareKind::coupon_6, 0.85);
    if (col.outside_august_blackout()) col.set(FareKind::super_coupon, jas_super_coupon_fare(s));
    if (col.outside_august_blackout() && is_jas_island_route(s))
        col.set(FareKind::special_or_island, round_to_50_yen(0.8, s.amount1));
    // The 4-coupon fare is set only when neither the super-coupon nor the island fare is set.
    if (col.get(FareKind::super_coupon) == 0 && col.get(FareKind::special_or_island) == 0)
        col.coupon(FareKind::coupon_4, 0.85);
    col.discount_fares();
    col.single_posting();
}

void price_ank(const Timetable& tt, FareState& s) {
    Column col(tt, s, EngineCompany::ank);
    col.set(FareKind::adult_one_way, s.season_fare);
    col.advance_28_days(FareKind::super_early, GridColumn::first, true);
    col.advance_28_days(FareKind::advance_28, GridColumn::second, true);
    col.advance_21_days();
    col.advance_14_days(false);
    col.coupon(FareKind::coupon_6, 0.85);
    if (col.outside_august_blackout()) {
        // A non-zero extra amount from the fare table is used as it stands. Otherwise the fare is
        // 85% of amount1.
        const std::int32_t extra = col.fare_extra();
        col.set(FareKind::coupon_4, extra != 0 ? extra : round_to_50_yen(0.85, s.amount1));
    }
    col.discount_fares();
    col.single_posting_weekend_commuter();
}

// JTA, JEX and JAC share the first fares; they differ in the super-early, 14-day and 4-coupon fares
// and their own extras.
void price_jta(const Timetable& tt, FareState& s) {
    Column col(tt, s, EngineCompany::jta);
    col.set(FareKind::adult_one_way, s.season_fare);
    col.advance_28_days(FareKind::advance_28, GridColumn::second, true);
    col.advance_21_days();
    col.advance_14_days(false);
    col.coupon(FareKind::coupon_6, 0.85);
    col.discount_fares();
    col.single_posting();
}

void price_jac(const Timetable& tt, FareState& s) {
    Column col(tt, s, EngineCompany::jac);
    col.set(FareKind::adult_one_way, s.season_fare);
    col.advance_28_days(FareKind::super_early, GridColumn::first, false);
    col.advance_28_days(FareKind::advance_28, GridColumn::second, true);
    col.advance_21_days();
    col.advance_14_days(true);
    col.coupon(FareKind::coupon_6, 0.85);
    col.coupon(FareKind::coupon_4, 0.85);
    col.discount_fares();
    // The Osaka–Tajima special sale is 65% of amount1. It is written after discount_fares, so on
    // that route it replaces any special-sale fare from the discount records.
    if (route_is(s, "大阪", "但馬") && col.days_ahead() > 0)
        col.set(FareKind::special_sale, round_to_50_yen(0.65, s.amount1));
    col.single_posting();
    // Only records of class 15 or 10 get the two island fares, at 90% and 80% of amount1.
    if (col.record_class() == 15 || col.record_class() == 10) {
        col.set(FareKind::special_or_island, round_to_50_yen(0.9, s.amount1));
        col.set(FareKind::island_coupon_10, round_to_50_yen(0.8, s.amount1));
    }
}

void price_jex(const Timetable& tt, FareState& s) {
    Column col(tt, s, EngineCompany::jex);
    col.set(FareKind::adult_one_way, s.season_fare);
    col.advance_28_days(FareKind::advance_28, GridColumn::second, true);
    col.advance_21_days();
    col.advance_14_days(false);
    col.coupon(FareKind::coupon_6, 0.85);
    col.coupon(FareKind::coupon_4, 0.85);
    col.discount_fares();
    col.single_posting();
    // JEX's multi-trip fare is a fixed 15000 outside the August blackout.
    if (col.outside_august_blackout()) col.set(FareKind::multi_trip, 15000);
}

void price_j_air(const Timetable& tt, FareState& s) {
    Column col(tt, s, EngineCompany::j_air);
    // J-AIR's adult fare is amount1 whatever the season, unlike the larger companies, which take
    // season_fare.
    col.set(FareKind::adult_one_way, s.amount1);
    col.advance_28_days(FareKind::advance_28, GridColumn::second, true);
    if (col.outside_august_blackout()) {
        // Both coupon fares come straight from the fare table: coupon_6 from the extra amount and
        // coupon_4 from amount3.
        col.set(FareKind::coupon_6, col.fare_extra());
        col.set(FareKind::coupon_4, s.amount3);
    }
}

// The small companies: the adult fare, and where they sell one, a return fare.
Column small_company(const Timetable& tt, FareState& s, EngineCompany company, bool return_fare) {
    // The Column is returned by value. Its references still point at tt and s, so price_rac can
    // write one more fare through it.
    Column col(tt, s, company);
    col.set(FareKind::adult_one_way, s.amount1);
    // The return fare is written only when amount2 is non-zero.
    if (return_fare && s.amount2 != 0) col.set(FareKind::day_return, s.amount2);
    return col;
}

void price_nca(const Timetable& tt, FareState& s) { small_company(tt, s, EngineCompany::nca, true); }
void price_orc(const Timetable& tt, FareState& s) { small_company(tt, s, EngineCompany::orc, true); }
void price_rac(const Timetable& tt, FareState& s) {
    // RAC's 6-coupon fare is amount3, written even when amount3 is 0.
    small_company(tt, s, EngineCompany::rac, true).set(FareKind::coupon_6, s.amount3);
}
void price_adk(const Timetable& tt, FareState& s) { small_company(tt, s, EngineCompany::adk, false); }
void price_nal(const Timetable& tt, FareState& s) { small_company(tt, s, EngineCompany::nal, true); }
void price_kok(const Timetable& tt, FareState& s) { small_company(tt, s, EngineCompany::kok, true); }
void price_toh(const Timetable& tt, FareState& s) { small_company(tt, s, EngineCompany::toh, true); }
void price_hac(const Timetable& tt, FareState& s) { small_company(tt, s, EngineCompany::hac, false); }
void price_sky(const Timetable& tt, FareState& s) { small_company(tt, s, EngineCompany::sky, false); }
void price_ado(const Timetable& tt, FareState& s) { small_company(tt, s, EngineCompany::ado, false); }

using CompanyProcedure = void (*)(const Timetable&, FareState&);

// Pairs a designator with the procedure that prices it.
struct CompanyEntry {
    std::string_view code;
    CompanyProcedure procedure;
};

// In the order of EngineCompany, which is the order the designators are tried in.
constexpr std::array<CompanyEntry, engine_company_count> companies{{{"JAL", &price_jal},
                                                                    {"ANA", &price_ana},
                                                                    {"JAS", &price_jas},
                                                                    {"ANK", &price_ank},
                                                                    {"JTA", &price_jta},
                                                                    {"NCA", &price_nca},
                                                                    {"JAC", &price_jac},
                                                                    {"J-", &price_j_air},
                                                                    {"ORC", &price_orc},
                                                                    {"RAC", &price_rac},
                                                                    {"ADK", &price_adk},
                                                                    {"NAL", &price_nal},
                                                                    {"KOK", &price_kok},
                                                                    {"TOH", &price_toh},
                                                                    {"HAC", &price_hac},
                                                                    {"JEX", &price_jex},
                                                                    {"SKY", &price_sky},
                                                                    {"ADO", &price_ado}}};

// EngineCompany's values start at 1. A value of 0 would index before the array.
const CompanyEntry& entry_of(EngineCompany c) { return companies[static_cast<std::size_t>(c) - 1]; }

// The captions follow FareKind's order from value 1, and fare_caption reads them by kind - 1.
constexpr std::array<std::string_view, fare_kind_count> captions{
    "大人片道運賃",      "ｽｰﾊﾟｰ早割り",         "前売28",           "前売21",           "前売14",
    "6回回数券",         "4回回数券",           "ｽｰﾊﾟｰ回数券",      "特売きっぷ",       "単身赴任割引",
    "ﾏﾙﾁｷｯﾌﾟ,ﾜｲﾄﾞﾘﾋﾟｰﾄ", "特割20,離島まるとく", "離島回数きっぷ10", "日帰り/往復きっぷ"};

}  // namespace

std::int32_t round_to_50_yen(double p, std::int32_t x) {
    // Rounds half up to the nearest 50 yen. 12100 × 0.75 = 9075; 9075 / 50 = 181.5, and 181.5 +
    // 0.5 floors to 182, giving 9100.
    return static_cast<std::int32_t>(std::floor(static_cast<double>(x) * p / 50.0 + 0.5)) * 50;
}

std::optional<EngineCompany> engine_company_of(std::string_view designator) {
    const std::string code = trim(designator);
    // Only an exact match of the trimmed designator is taken, so "J-" must arrive as exactly those
    // two characters. An unmatched code gives nullopt.
    for (EngineCompany c : engine_companies)
        if (entry_of(c).code == code) return c;
    return std::nullopt;
}

std::string_view engine_company_code(EngineCompany company) { return entry_of(company).code; }

// FareKind starts at 1, like the captions.
std::string_view fare_caption(FareKind kind) { return captions[static_cast<std::size_t>(kind) - 1]; }

Season season_of_period(int period_value) {
    // Period codes 1, 2 and 3 map to the three seasons. Any other code gives Season::other.
    switch (period_value) {
        case 1:
            return Season::ordinary;
        case 2:
            return Season::busy;
        case 3:
            return Season::off_peak;
        default:
            return Season::other;
    }
}

std::string_view season_caption(Season season) {
    switch (season) {
        case Season::ordinary:
            // Each caption begins with a full-width space, so it can follow a fare directly.
            return "　（通常期）";
        case Season::busy:
            return "　（繁忙期）";
        case Season::off_peak:
            return "　（閑散期）";
        case Season::other:
            break;
    }
    // Season::other has no caption and gives an empty view.
    return {};
}

void begin_request(const FareRequest& request, FareState& state) {
    // The request is copied in, and the travel date's month, day and weekday are cached.
    // mark_holidays and the pricing rules read these, so this call must come first.
    state.request = request;
    const CivilDate d = civil_date(request.travel_date);
    state.travel_month = d.month;
    state.travel_day = d.day;
    state.travel_weekday = weekday(request.travel_date);
}

void mark_holidays(FareState& state) {
    // A holiday matches on month and day only, so the year of a holiday entry is ignored.
    state.holiday = false;
    for (const auto& h : state.request.holidays)
        if (h.day == state.travel_day && h.month == state.travel_month) state.holiday = true;
}

FareLookup look_up_fare(const Timetable& tt, FareState& s) {
    // The amounts are reset so that a route with no fare record leaves zeros, not the previous
    // flight's amounts.
    s.amount1 = s.amount2 = s.amount3 = 0;
    s.fare_record = 0;  // a stale record would lend its grid fares to a route that has none
    auto fold = [](std::string name) {
        // The two Tokyo airports fold to 東京 and the two Osaka airports to 大阪, the names that the
        // fare and discount tables and the route lists use.
        if (name == "東京／羽田" || name == "東京／成田") return std::string("東京");
        if (name == "大阪／伊丹" || name == "大阪／関西") return std::string("大阪");
        return name;
    };
    s.from_key = fold(trim(s.request.from));
    s.to_key = fold(trim(s.request.to));

    // A table without records (its section absent from the file) cannot price anything, so every
    // date goes to the other one.
    const int t2_from = tt.fare_valid_from[2];
    // If table 1 is empty and table 2 is not, every date uses table 2. If table 2 is empty, every
    // date uses table 1, even when table 1 is empty too.
    if (tt.fare_count[1] == 0 && tt.fare_count[2] != 0) {
        s.fare_table = 2;
    } else if (tt.fare_count[2] == 0) {
        s.fare_table = 1;
    } else {
        // With both tables filled, a date on or after table 2's start date uses table 2; earlier
        // dates use table 1.
        s.fare_table = s.request.travel_date >= t2_from ? 2 : 1;
    }

    const auto t = ix(s.fare_table);
    const std::string_view company = trimmed(s.request.company);
    if (s.index != nullptr) {
        // The index looks in one direction only. A record number of 0 means none, which leaves the
        // amounts and record at zero.
        const int i = s.index->fare_record(s.fare_table, company, s.from_key, s.to_key);
        if (i != 0) {
            s.amount1 = tt.fare_amount1[t][ix(i)];
            s.amount2 = tt.fare_amount2[t][ix(i)];
            s.amount3 = tt.fare_amount3[t][ix(i)];
            s.fare_record = i;
        }
        // The fare counts as missing whenever amount1 is 0, even if a record was found.
        return s.amount1 == 0 ? FareLookup::missing : FareLookup::found;
    }
    // Without an index, the scan takes the first record of the company that names the route in
    // either direction.
    for (int i = 1; i <= tt.fare_count[t]; ++i) {
        if (trimmed(tt.fare_company[t][ix(i)]) != company) continue;
        const std::string_view from = trimmed(tt.fare_from[t][ix(i)]);
        const std::string_view to = trimmed(tt.fare_to[t][ix(i)]);
        const bool same_way = from == s.from_key && to == s.to_key;
        const bool other_way = from == s.to_key && to == s.from_key;
        if (!same_way && !other_way) continue;
        s.amount1 = tt.fare_amount1[t][ix(i)];
        s.amount2 = tt.fare_amount2[t][ix(i)];
        s.amount3 = tt.fare_amount3[t][ix(i)];
        s.fare_record = i;
        break;
    }
    return s.amount1 == 0 ? FareLookup::missing : FareLookup::found;
}

void find_season(const Timetable& tt, FareState& s) {
    const DayNumber d = s.request.travel_date;
    // A date that no period covers counts as ordinary season.
    s.season = Season::ordinary;
    for (int i = 1; i <= tt.period_count; ++i) {
        // The first period covering the date wins. Both ends of a period are inclusive.
        if (tt.period_from[ix(i)] <= d && d <= tt.period_to[ix(i)]) {
            s.season = season_of_period(tt.period_value[ix(i)]);
            break;
        }
    }
    // The season picks which table amount the adult fare starts from: amount1 for ordinary,
    // amount2 for busy and amount3 for off-peak.
    switch (s.season) {
        case Season::ordinary:
            s.season_fare = s.amount1;
            break;
        case Season::busy:
            s.season_fare = s.amount2;
            break;
        case Season::off_peak:
            s.season_fare = s.amount3;
            break;
        case Season::other:
            s.season_fare = 0;
            break;
    }
    s.august_blackout = within(d, 8, 1, 8, 25);
    s.october_blackout = within(d, 10, 8, 10, 11);
    // The winter blackout is always cleared here, so its checks in the 28-day and 14-day rules
    // never close those fares.
    s.winter_blackout = false;
}

DiscountFares apply_discount_fares(const Timetable& tt, const FareState& s) {
    DiscountFares w;
    // best starts at 999999, so only a positive fare below it can become the lowest.
    std::int32_t best = 999999;
    const DiscountDays days(s.request.travel_date);
    const DiscountRoute route(s);
    // The index gives both passes only the records of the request's company and route, in record
    // order; without it they read every record.
    std::vector<int> indexed;
    // The indexed list is filled once and read by both passes.
    if (s.index != nullptr) indexed = s.index->discount_records(route.company, route.from, route.to);
    const auto each_record = [&](auto&& body) {
        if (s.index != nullptr) {
            for (const int i : indexed) body(i);
        } else {
            for (int i = 1; i <= tt.discount_count; ++i) body(i);
        }
    };
    // Pass 1 keeps the lowest positive fare. On a tie the earlier record stays, and its validity
    // window and busy rule are kept with it.
    each_record([&](int i) {
        if (!eligibility(tt, i, s.season, days).pass1 || !discount_qualifies(tt, s, route, i)) return;
        const std::int32_t fare = tt.discount_fare[ix(i)];
        if (fare > 0 && fare < best) {
            w.lowest_discount = best = fare;
            w.discount_valid_from = tt.discount_valid_from[ix(i)];
            w.discount_valid_to = tt.discount_valid_to[ix(i)];
            w.busy_season_rule = tt.discount_busy_rule[ix(i)];
        }
    });
    // Pass 2 keeps the last qualifying record's second fare, even a zero one. When any record
    // qualifies here, its validity window replaces the one from pass 1.
    each_record([&](int i) {
        if (!eligibility(tt, i, s.season, days).pass2 || !discount_qualifies(tt, s, route, i)) return;
        w.last_discount = tt.discount_fare2[ix(i)];
        w.discount_valid_from = tt.discount_valid_from[ix(i)];
        w.discount_valid_to = tt.discount_valid_to[ix(i)];
    });
    return w;
}

FareOutcome price_flight(const Timetable& tt, const FareRequest& request, FareState& state) {
    FareOutcome outcome;
    // The order matters: the request's date fields, then holidays, then the fare lookup. The
    // company procedure comes last, and its Column runs find_season on the amounts just found.
    begin_request(request, state);
    mark_holidays(state);
    // A missing fare still goes through its company's procedure with zero amounts, and the outcome
    // carries the message.
    if (look_up_fare(tt, state) == FareLookup::missing)
        outcome.missing_message = "運賃表未登録（" + trim(state.request.company) + "）";
    // An ANK flight is looked up in the fare tables under ANA. It is then switched back so that
    // ANK's own procedure prices it.
    if (state.request.priced_for == "ANK") {
        state.request.company = "ANK";
        state.request.priced_for.clear();
    }
    outcome.company = engine_company_of(state.request.company);
    // For an unknown designator, outcome.company stays empty and no procedure runs.
    if (outcome.company) entry_of(*outcome.company).procedure(tt, state);
    return outcome;
}

FareRequest flight_fare_request(const std::string& designator, int flight_no, std::string from,
                                std::string to, int dep_time, DayNumber travel_date, DayNumber today,
                                std::vector<HolidayDate> holidays) {
    FareRequest request;
    request.company = designator;
    // ANK is requested as ANA, with priced_for remembering ANK for price_flight.
    if (designator == "ANK") {
        request.company = "ANA";
        request.priced_for = "ANK";
    }
    request.flight_no = flight_no;
    request.from = std::move(from);
    request.to = std::move(to);
    request.departure_time = dep_time;
    request.travel_date = travel_date;
    request.today = today;
    request.holidays = std::move(holidays);
    return request;
}

}  // namespace quorvel
