// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/random_timetable.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/day_number.hpp"
#include "timetable/timetable_reader.hpp"

namespace quorvel::testing {

namespace {

// Uniform integer in the closed range [lo, hi] drawn from the shared generator.
int pick(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
// True with the given percent chance: percent 100 always holds, percent 0 never does.
bool chance(std::mt19937& rng, int percent) { return pick(rng, 1, 100) <= percent; }

// Adds minutes through minutes since midnight with no wrap at 24:00, so 2330 plus 60 gives 2430;
// negative totals follow C++ truncating division, e.g. 0030 minus 60 gives t = −30 and a result of
// −30.
int add_minutes(int hhmm, int minutes) {
    const int t = (hhmm / 100) * 60 + hhmm % 100 + minutes;
    return t / 60 * 100 + t % 60;
}

// Company codes, blank-padded to three characters when stored.
constexpr std::array<const char*, 13> company_codes{"JAL", "JEX", "JTA", "RAC", "J-",  "ANA", "ANK",
                                                    "ADK", "JAS", "JAC", "HAC", "SKY", "ADO"};
// Named airports that are always placed in the network before generated names fill it up.
constexpr std::array<const char*, 6> rule_airports{"東京／羽田", "沖縄",   "大阪／関西",
                                                   "大阪／伊丹", "南大東", "北大東"};

// Fills edition k of tt with random flights shaped by shape; flight slots are 1-based, and count
// grows only for flights actually stored.
void fill_edition(std::mt19937& rng, Timetable& tt, int k, const NetworkShape& shape) {
    const int n = tt.airport_count;
    const auto ku = static_cast<std::size_t>(k);
    int up = 0, down = 0, count = 0;
    // Hubs are airport numbers 1 to hubs, clamped to the airports that exist.
    const int hubs = std::clamp(shape.hubs, 1, n);
    for (int i = 1; i <= shape.flights && i <= bounds::flights; ++i) {
        int a = pick(rng, 1, n), b = pick(rng, 1, n);
        // With hub_share percent, one end, picked by a coin toss, is moved to a hub.
        if (chance(rng, shape.hub_share)) {
            if (chance(rng, 50))
                a = pick(rng, 1, hubs);
            else
                b = pick(rng, 1, hubs);
        }
        // Equal ends are kept only 3% of the time; otherwise b becomes the next airport number,
        // with n wrapping to 1.
        if (a == b && !chance(rng, 3)) b = a % n + 1;  // now and then a flight that lands where it left
        // Flights towards a higher-numbered airport (up) and the rest, including same-airport
        // flights (down), are counted separately; when either count reaches route_entries the
        // edition ends, even if the other direction still has room.
        if ((a < b ? up : down) >= bounds::route_entries) break;
        ++(a < b ? up : down);
        const auto f = static_cast<std::size_t>(++count);
        tt.flight_from[ku][f] = static_cast<std::int16_t>(a);
        tt.flight_to[ku][f] = static_cast<std::int16_t>(b);
        tt.flight_number[ku][f] = static_cast<std::int16_t>(pick(rng, 1, 9999));
        // The company is stored as its 1-based number written as text, not as its code.
        tt.flight_company[ku][f] = std::to_string(pick(rng, 1, tt.company_count));
        tt.flight_aircraft[ku][f] = tt.aircraft_name[1];
        int dep = 0, dur = 0;
        if (shape.coarse_times) {
            dep = 600 + pick(rng, 0, 28) * 50;  // HHMM on the half hour from 06:00
            // Rewrites a :50 value as :30, e.g. 650 becomes 630, so departures fall on half hours
            // from 06:00 to 20:00.
            dep = dep / 100 * 100 + (dep % 100 == 50 ? 30 : 0);
            dur = 30 * pick(rng, 1, 4);
        } else {
            // Fine-grained times leave between 05:00 and 22:59 and take 25 to 200 minutes.
            dep = pick(rng, 5, 22) * 100 + pick(rng, 0, 59);
            dur = pick(rng, 25, 200);
        }
        int arr = add_minutes(dep, dur);
        // With odd_times, about 8% of flights are made irregular in one of three ways.
        if (shape.odd_times && chance(rng, 8)) {
            switch (pick(rng, 0, 2)) {
                case 0:
                    dep = add_minutes(dep, -pick(rng, 300, 700));
                    arr = add_minutes(dep, dur);
                    break;  // may go negative
                case 1:
                    arr = add_minutes(arr, pick(rng, 200, 600));
                    break;  // past midnight
                default:
                    arr = add_minutes(dep, -pick(rng, 0, 90));
                    break;  // lands before it leaves
            }
        }
        tt.flight_departure[ku][f] = static_cast<std::int16_t>(dep);
        tt.flight_arrival[ku][f] = static_cast<std::int16_t>(arr);
        // The rule rows for edition k sit at k + 5·w for weekdays w 1 to 7; each holds 99 with
        // no_service_share percent, otherwise 0.
        for (std::size_t w = 1; w <= 7; ++w)
            tt.flight_weekday_rule[ku + 5 * w][f] =
                static_cast<std::int16_t>(chance(rng, shape.no_service_share) ? 99 : 0);
    }
    tt.edition_flight_count[ku] = static_cast<std::int16_t>(count);
}

}  // namespace

std::unique_ptr<Timetable> random_timetable(std::mt19937& rng, const NetworkShape& shape) {
    auto tt = std::make_unique<Timetable>();
    // The airport count is clamped to at least 2 so that every flight and search has two distinct
    // airports to pick.
    const int n = std::clamp(shape.airports, 2, bounds::airports);
    tt->airport_count = static_cast<std::int16_t>(n);
    std::vector<std::string> names;
    for (const char* r : rule_airports) names.emplace_back(r);
    // Generated names 空港1, 空港2 and so on are appended up to n; resize trims the named list when n
    // is smaller, and the shuffle places the named airports at random numbers.
    for (int a = 1; static_cast<int>(names.size()) < n; ++a) names.push_back("空港" + std::to_string(a));
    names.resize(static_cast<std::size_t>(n));
    std::shuffle(names.begin(), names.end(), rng);
    for (int a = 1; a <= n; ++a) tt->airport_name[a] = names[a - 1];
    // Codes are stored blank-padded as the reader keeps them.
    tt->company_count = static_cast<std::int16_t>(company_codes.size());
    for (std::size_t m = 0; m < company_codes.size(); ++m) {
        std::string code = company_codes[m];
        code.resize(3, ' ');
        tt->company_code[m + 1] = code;
        tt->company_name[m + 1] = "会社" + std::to_string(m + 1);
    }
    tt->aircraft_count = 1;
    tt->aircraft_name[1] = "B767";
    // There are one or two editions; edition k runs to base + 60·k days, and the data as a whole
    // runs to the end of the last edition.
    const DayNumber base = day_number(2004, 1, 7);
    const int editions = pick(rng, 1, 2);
    for (int k = 1; k <= editions; ++k) {
        fill_edition(rng, *tt, k, shape);
        tt->edition_valid_to[k] = base + 60 * k;
    }
    tt->data_valid_to = base + 60 * editions;
    // The route index is built only after every edition is filled.
    build_route_index(*tt);
    return tt;
}

NetworkShape random_shape(std::mt19937& rng) {
    NetworkShape s;
    // Picks one of four network sizes with equal chance.
    switch (pick(rng, 0, 3)) {
        case 0:  // a few airports, flights everywhere: the 100 and 1000 limits
            s.airports = pick(rng, 3, 7);
            s.flights = pick(rng, 300, 1500);
            s.hubs = pick(rng, 1, 2);
            break;
        case 1:
            s.airports = pick(rng, 8, 30);
            s.flights = pick(rng, 100, 800);
            s.hubs = pick(rng, 1, 4);
            break;
        case 2:
            s.airports = pick(rng, 30, 100);
            s.flights = pick(rng, 500, 2200);
            s.hubs = pick(rng, 2, 6);
            break;
        default:
            s.airports = pick(rng, 2, 12);
            s.flights = pick(rng, 5, 80);
            s.hubs = 1;
            break;
    }
    s.hub_share = pick(rng, 30, 90);
    s.coarse_times = chance(rng, 35);
    s.odd_times = chance(rng, 25);
    s.no_service_share = pick(rng, 0, 30);
    return s;
}

SearchConditions random_conditions(std::mt19937& rng, const Timetable& tt, int hubs) {
    SearchConditions c;
    const int n = tt.airport_count;
    // 40% of ends are drawn from the hub range, the same low numbers fill_edition favours.
    auto airport = [&] { return chance(rng, 40) ? pick(rng, 1, std::min(hubs, n)) : pick(rng, 1, n); };
    const int from = airport();
    int to = airport();
    // A clash is moved to the next number, wrapping n to 1, so from and to always differ.
    if (to == from) to = from % n + 1;
    c.from_airport = tt.airport_name[from];
    c.to_airport = tt.airport_name[to];
    // 2% of searches name an arrival airport that is not in the timetable.
    if (chance(rng, 2)) c.to_airport = "どこにもない空港";
    if (chance(rng, 50)) {
        c.departure_from = 500;
        c.departure_to = 2359;
        c.arrival_from = 600;
        c.arrival_to = 2359;
    } else {
        // The start falls on the hour or half hour from 00:00 to 20:30 and the end adds 1 to 14
        // whole hours, capped at 2359, so the minutes stay valid; 20% of arrival ends are 2800.
        c.departure_from = pick(rng, 0, 20) * 100 + pick(rng, 0, 1) * 30;
        c.departure_to = std::min(2359, c.departure_from + pick(rng, 1, 14) * 100);
        c.arrival_from = pick(rng, 0, 22) * 100;
        c.arrival_to = chance(rng, 20) ? 2800 : std::min(2359, c.arrival_from + pick(rng, 1, 16) * 100);
    }
    // Waits are drawn up to 300 minutes, beyond the 240-minute default limit.
    c.max_wait = chance(rng, 30) ? 240 : pick(rng, 0, 300);
    c.connection_count = pick(rng, 0, 2);
    // Turning half the zeros into 2 gives 0, 1 and 2 connections chances of 1/6, 1/3 and 1/2.
    if (c.connection_count == 0 && chance(rng, 50)) c.connection_count = 2;
    c.result_order = result_order_of_digit(pick(rng, 0, 4));
    // The travel date falls between 100 days before and 5 days after the end of edition 1.
    c.travel_date = tt.edition_valid_to[1] - pick(rng, -5, 100);
    c.travel_weekday = weekday(c.travel_date);
    c.one_result_per_flight = chance(rng, 30);
    return c;
}

}  // namespace quorvel::testing
