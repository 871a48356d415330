// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/day_number.hpp"
#include "timetable/timetable.hpp"

namespace quorvel {

class FareIndex;

// A public holiday of the settings, repeated every year.
struct HolidayDate {
    int month = 0;
    int day = 0;
};

// One flight to price (the engine's inputs as the result window sets them).
struct FareRequest {
    std::string company;     // designator being priced, "ANA" for an ANK flight
    std::string priced_for;  // "ANK" when an ANK flight is priced from ANA's records
    int flight_no = 0;
    std::string from;  // airport names as in the airport table
    std::string to;
    int departure_time = 0;  // departure HHMM of the leg, read by the weekend-commuter rule
    DayNumber travel_date = 0;
    DayNumber today = 0;
    std::vector<HolidayDate> holidays;  // saved holidays plus the two computed second Mondays
};

// The request for one flight of a designator. ANK flights have no fare records of their own: they
// are priced from ANA's.
FareRequest flight_fare_request(const std::string& designator, int flight_no, std::string from,
                                std::string to, int dep_time, DayNumber travel_date, DayNumber today,
                                std::vector<HolidayDate> holidays);

// The fares the sheet lists, in the order of its rows; the sheet's captions are fare_caption().
enum class FareKind {
    adult_one_way = 1,  // 大人片道運賃
    super_early,        // ｽｰﾊﾟｰ早割り
    advance_28,         // 前売28
    advance_21,         // 前売21
    advance_14,         // 前売14
    coupon_6,           // 6回回数券
    coupon_4,           // 4回回数券
    super_coupon,       // ｽｰﾊﾟｰ回数券
    special_sale,       // 特売きっぷ
    single_posting,     // 単身赴任割引
    multi_trip,         // ﾏﾙﾁｷｯﾌﾟ,ﾜｲﾄﾞﾘﾋﾟｰﾄ
    special_or_island,  // 特割20,離島まるとく
    island_coupon_10,   // 離島回数きっぷ10
    day_return,         // 日帰り/往復きっぷ
};
inline constexpr int fare_kind_count = 14;
inline constexpr std::array<FareKind, fare_kind_count> fare_kinds{
    FareKind::adult_one_way,    FareKind::super_early,    FareKind::advance_28, FareKind::advance_21,
    FareKind::advance_14,       FareKind::coupon_6,       FareKind::coupon_4,   FareKind::super_coupon,
    FareKind::special_sale,     FareKind::single_posting, FareKind::multi_trip, FareKind::special_or_island,
    FareKind::island_coupon_10, FareKind::day_return};

// The row number 1..14 of a fare kind, as the fare help topics of the data file and quorvel-cli fare
// number them.
constexpr int fare_row_number(FareKind kind) { return static_cast<int>(kind); }
std::string_view fare_caption(FareKind kind);

// The companies the engine prices, each with its own procedure and column of the sheet.
enum class EngineCompany {
    jal = 1,
    ana,
    jas,
    ank,
    jta,
    nca,
    jac,
    j_air,
    orc,
    rac,
    adk,
    nal,
    kok,
    toh,
    hac,
    jex,
    sky,
    ado
};
inline constexpr int engine_company_count = 18;

// The engine's company of a designator ("JAL" .. "ADO"); nothing for any other.
std::optional<EngineCompany> engine_company_of(std::string_view designator);
std::string_view engine_company_code(EngineCompany company);
inline constexpr std::array<EngineCompany, engine_company_count> engine_companies{
    EngineCompany::jal, EngineCompany::ana, EngineCompany::jas,   EngineCompany::ank, EngineCompany::jta,
    EngineCompany::nca, EngineCompany::jac, EngineCompany::j_air, EngineCompany::orc, EngineCompany::rac,
    EngineCompany::adk, EngineCompany::nal, EngineCompany::kok,   EngineCompany::toh, EngineCompany::hac,
    EngineCompany::jex, EngineCompany::sky, EngineCompany::ado};

// Yen per company and fare kind; 0 = not offered.
class FareSheet {
  public:
    std::int32_t at(EngineCompany company, FareKind kind) const { return cells_[slot(company)][slot(kind)]; }
    void set(EngineCompany company, FareKind kind, std::int32_t yen) {
        cells_[slot(company)][slot(kind)] = yen;
    }
    void clear() { *this = FareSheet{}; }
    bool operator==(const FareSheet&) const = default;

  private:
    static std::size_t slot(EngineCompany c) { return static_cast<std::size_t>(c) - 1; }
    static std::size_t slot(FareKind k) { return static_cast<std::size_t>(k) - 1; }
    std::array<std::array<std::int32_t, fare_kind_count>, engine_company_count> cells_{};
};

// The season of a travel date, from the calendar periods of the data file (1 ordinary, 2 busy,
// 3 off-peak). A period with any other value has no fares of its own.
enum class Season { other, ordinary, busy, off_peak };
Season season_of_period(int period_value);

// The request being priced and the engine's working values; fare_sheet is the output. The caller
// clears fare_sheet before a request; the engine writes only the cells its rules give.
struct FareState {
    FareRequest request;
    // The records of the timetable priced, by company and route; without it every record is read.
    const FareIndex* index = nullptr;
    int travel_month = 0, travel_day = 0;
    Weekday travel_weekday = Weekday::sunday;

    std::string from_key, to_key;
    int fare_table = 1;
    int fare_record = 0;  // 0 when no record matched
    std::int32_t amount1 = 0, amount2 = 0, amount3 = 0;
    Season season = Season::ordinary;
    std::int32_t season_fare = 0;
    bool holiday = false;  // the travel date is one of the request's holidays
    // Campaign windows of 1999 in which some discounts were not sold. The winter window is given as
    // 1999/10/29 .. 1999/05/05, a range that ends before it starts, so it never holds a date.
    bool august_blackout = false;   // 1999/08/01 .. 08/25
    bool october_blackout = false;  // 1999/10/08 .. 10/11
    bool winter_blackout = false;

    FareSheet fare_sheet{};
};

// What a request reports besides the fare sheet.
struct FareOutcome {
    std::optional<EngineCompany> company;  // the column written; nothing when no procedure priced it
    std::string missing_message;  // "運賃表未登録（code）" when no fare record was found, else empty
};

// How a window asks about a missing fare record (OK goes on with zero amounts).
inline constexpr std::string_view missing_fare_title = "エラーメッセージ";
inline constexpr int missing_fare_help = 203;

// Prices one flight into state.fare_sheet (the engine's whole load): holiday flag, fare record,
// the ANK switch, then the company procedure of the designator.
FareOutcome price_flight(const Timetable& tt, const FareRequest& request, FareState& state);

// The season as the sheet's header shows it ("　（通常期）" ...); empty for another season.
std::string_view season_caption(Season season);

// The steps of a request, usable one by one once state.request and the date parts are set.
void begin_request(const FareRequest& request, FareState& state);
void mark_holidays(FareState& state);
// Finds the fare record. A record whose first amount is 0 counts as missing.
enum class FareLookup { found, missing };
FareLookup look_up_fare(const Timetable& tt, FareState& state);
void find_season(const Timetable& tt, FareState& state);

struct DiscountFares {
    std::int32_t lowest_discount = 0;  // lowest discount fare of pass 1
    std::int32_t last_discount = 0;    // second fare of the last record of pass 2
    std::int32_t discount_valid_from = 0, discount_valid_to = 0;
    int busy_season_rule = 0;
};
DiscountFares apply_discount_fares(const Timetable& tt, const FareState& state);

// p × x to the nearest 50 yen, halves going up, in double precision.
std::int32_t round_to_50_yen(double p, std::int32_t x);

}  // namespace quorvel
