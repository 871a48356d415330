// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/result_list.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "common/format.hpp"
#include "common/text.hpp"
#include "search/route_search.hpp"
#include "timetable/airport_cities.hpp"
#include "timetable/timetable.hpp"

namespace quorvel {

namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

bool valid_edition(int k) { return k >= 1 && k <= bounds::editions; }

// The flight of a leg; row 0 (no leg) and anything outside the index is flight 0.
int flight_of(const Timetable& tt, int k, const RouteLeg& leg) {
    if (!valid_edition(k) || leg.dir < 1 || leg.dir > 2 || leg.pos < 0 || leg.pos > bounds::airports ||
        leg.row < 0 || leg.row > bounds::route_entries)
        return 0;
    const int f = tt.route_index(k, leg.dir, leg.pos, leg.row);
    return f >= 0 && f <= bounds::flights ? f : 0;
}

// Accepts indexes from 1 to the smaller of the loaded count and the array bound; anything else
// names no airport.
std::string airport_name_of(const Timetable& tt, int airport) {
    return airport >= 1 && airport <= std::min<int>(tt.airport_count, bounds::airports)
               ? tt.airport_name[at(airport)]
               : std::string();
}

// The airport at a leg's departure position, mirrored back for direction 2.
std::string airport_at(const Timetable& tt, const RouteLeg& leg) {
    // Direction 2 counts positions from the far end: with 10 airports, position 3 is airport 8.
    return airport_name_of(tt, leg.dir == 2 ? tt.airport_count - leg.pos + 1 : leg.pos);
}

// Out of range gives 0, so the lookups of the company code and name then read index 0.
int company_index_of(const Timetable& tt, const std::string& company_text) {
    const auto m = leading_number(company_text);
    return m >= 1 && m <= std::min<int>(tt.company_count, bounds::companies) ? static_cast<int>(m) : 0;
}

// Clamps slot into the array, so any slot reads an existing entry.
const RouteResult& result_at(const RouteResults& results, int slot) {
    return results.route_results[at(std::clamp(slot, 0, max_route_results))];
}

int result_count_of(const RouteResults& results) {
    return std::clamp(results.result_count, 0, max_route_results);
}

// Fills columns 1..4 only; leg_texts writes the arrival columns 5 and 6 itself.
void fill_flight_columns(const Timetable& tt, int k, int f, std::array<std::string, 7>& columns) {
    columns[1] = tt.flight_company[at(k)][at(f)];
    columns[2] = std::to_string(tt.flight_number[at(k)][at(f)]);
    columns[3] = tt.flight_aircraft[at(k)][at(f)];
    columns[4] = format_hhmm(tt.flight_departure[at(k)][at(f)]);
}

std::string join_line(std::string_view a, std::string_view b, std::string_view c) {
    std::string line(a);
    line += ' ';
    line += b;
    line += ' ';
    line += c;
    return line;
}

// The legs of an itinerary as data; item.leg_count says how many. Each itinerary names its own
// airports: a search between cities finds them at any of the cities' members.
void fill_legs(const Timetable& tt, int k, const RouteResult& r, ListedItinerary& item) {
    const auto refs = r.legs;
    for (int leg = 0; leg < item.leg_count; ++leg) {
        ListedLeg& l = item.legs[at(leg)];
        l.dir = refs[at(leg)].dir, l.pos = refs[at(leg)].pos, l.row = refs[at(leg)].row;
        l.flight = flight_of(tt, k, refs[at(leg)]);
        l.from_name = airport_at(tt, refs[at(leg)]);
        l.to_name = leg + 1 < item.leg_count ? airport_at(tt, refs[at(leg + 1)])
                                             : airport_name_of(tt, tt.flight_to[at(k)][at(l.flight)]);
        l.company_text = tt.flight_company[at(k)][at(l.flight)];
        l.company_index = company_index_of(tt, l.company_text);
        l.company_code = tt.company_code[at(l.company_index)];
        l.company_name = tt.company_name[at(l.company_index)];
        l.flight_number = tt.flight_number[at(k)][at(l.flight)];
        l.aircraft = tt.flight_aircraft[at(k)][at(l.flight)];
        l.dep_time = tt.flight_departure[at(k)][at(l.flight)];
        l.arr_time = tt.flight_arrival[at(k)][at(l.flight)];
    }
}

// A time of the side the user named by a city, with the airport it is at: "07:20 羽田".
std::string with_city_airport(const std::string& time, const std::string& airport, const Timetable& tt,
                              const std::string& named) {
    // A name with no city members gets the time alone; a city gets the airport's name within it
    // appended.
    if (city_members(airport_table_names(tt), named).empty()) return time;
    return time + " " + std::string(name_within_city(airport, named));
}

}  // namespace

std::string ListedItinerary::cell_text(int column, std::string_view separator) const {
    std::string out;
    // Columns outside 0..7 clamp to the nearest end; an empty cell gives an empty string.
    const auto& lines = cells[at(std::clamp(column, 0, 7))];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0) out += separator;
        out += lines[i];
    }
    return out;
}

// Slots are 1-based and kept in result order. With one_result_per_flight, only the first slot for
// each first flight survives, and later repeats are dropped.
std::vector<int> listed_slots(const Timetable& tt, const RouteResults& results, bool one_result_per_flight) {
    std::vector<int> slots;
    std::set<FirstFlight> seen;
    const int k = results.search_edition;
    if (!valid_edition(k)) return slots;  // no edition covers the date: the search found nothing
    for (int i = 1; i <= result_count_of(results); ++i) {
        if (one_result_per_flight && !seen.insert(first_flight_of(tt, k, result_at(results, i))).second)
            continue;
        slots.push_back(i);
    }
    return slots;
}

// Indexed [leg][column] for legs 1..3, with the journey minutes in column 0 of leg 1.
LegText leg_texts(const Timetable& tt, const RouteResults& results, int slot) {
    LegText text;
    const int k = results.search_edition;
    if (!valid_edition(k)) return text;
    const RouteResult& r = result_at(results, slot);
    const auto legs = r.legs;
    text[1][0] = std::to_string(r.minutes);
    int last = 1;
    for (int leg = 1; leg <= 3; ++leg) {
        // The first leg is always filled; a later leg with row 0 ends the itinerary.
        if (leg > 1 && legs[at(leg - 1)].row == 0) break;
        last = leg;
        fill_flight_columns(tt, k, flight_of(tt, k, legs[at(leg - 1)]), text[at(leg)]);
        if (leg > 1) {
            // The leg before lands at this leg's departure airport; both show only for a real arrival.
            const int arrival = tt.flight_arrival[at(k)][at(flight_of(tt, k, legs[at(leg - 2)]))];
            // For a two-leg trip, leg 1 gets the connecting airport in column 5 and its arrival in
            // column 6.
            if (arrival != 0) {
                text[at(leg - 1)][5] = airport_at(tt, legs[at(leg - 1)]);
                text[at(leg - 1)][6] = format_hhmm(arrival);
            }
        }
    }
    // The last leg's arrival is written even when it is 0, and its column 5 stays empty.
    text[at(last)][6] = format_hhmm(tt.flight_arrival[at(k)][at(flight_of(tt, k, legs[at(last - 1)]))]);
    return text;
}

ListedItinerary list_itinerary(const Timetable& tt, const RouteResults& results, const SearchConditions& cond,
                               int slot) {
    ListedItinerary item;
    item.slot = slot;
    const int k = results.search_edition;
    // An invalid edition returns an item carrying only its slot.
    if (!valid_edition(k)) return item;
    const RouteResult& r = result_at(results, slot);
    item.minutes = r.minutes;
    item.leg_text = leg_texts(tt, results, slot);
    const LegText& lt = item.leg_text;
    // The leg count is read back from which legs got a company text in column 1.
    item.leg_count = !lt[3][1].empty() ? 3 : !lt[2][1].empty() ? 2 : 1;

    fill_legs(tt, k, r, item);

    const int lines = item.leg_count;
    // Columns: 0 minutes, 1 company names, 2 four-digit flight numbers, 3 aircraft, 4 departure, 5
    // connections, 6 arrival, 7 connection count.
    item.cells[0] = {lt[1][0]};
    for (int leg = 1; leg <= lines; ++leg) {
        item.cells[1].push_back(item.legs[at(leg - 1)].company_name);
        item.cells[2].push_back(format_number(item.legs[at(leg - 1)].flight_number, "0000"));
        item.cells[3].push_back(lt[at(leg)][3]);
    }
    item.cells[4] = {with_city_airport(lt[1][4], item.legs[0].from_name, tt, cond.from_airport)};
    if (lines == 1) {
        item.cells[5] = {"--------"};
    } else {
        for (int leg = 1; leg < lines; ++leg)
            item.cells[5].push_back(join_line(lt[at(leg)][6], lt[at(leg)][5], lt[at(leg + 1)][4]));
        // Two legs read "乗継 1 回".
        item.cells[7] = {"乗継 " + std::to_string(lines - 1) + " 回"};
    }
    item.cells[6] = {
        with_city_airport(lt[at(lines)][6], item.legs[at(lines - 1)].to_name, tt, cond.to_airport)};
    return item;
}

ListedItinerary listed_legs(const Timetable& tt, int edition, const RouteResult& route) {
    ListedItinerary item;
    if (!valid_edition(edition)) return item;
    item.minutes = route.minutes;
    // The leg count comes from the rows alone; no texts or cells are built.
    item.leg_count = route.legs[1].row == 0 ? 1 : route.legs[2].row == 0 ? 2 : 3;
    fill_legs(tt, edition, route, item);
    return item;
}

ResultList list_results(const Timetable& tt, const RouteResults& results, const SearchConditions& cond) {
    ResultList list;
    for (const int slot : listed_slots(tt, results, cond.one_result_per_flight)) {
        ListedItinerary item = list_itinerary(tt, results, cond, slot);
        // Only direct itineraries set the enquiry flags; each flag is 0 or 1, so enquirable_count
        // runs from 0 to 3.
        if (item.leg_count == 1) {
            const std::string code = trim(item.legs[0].company_code);
            if (code == "JAL" || code == "JTA" || code == "JEX" || code == "J-" || code == "RAC")
                list.enquire_jal = 1;
            if (code == "ANA" || code == "ANK") list.enquire_ana = 1;
            if (code == "JAS" || code == "JAC") list.enquire_jas = 1;
        }
        list.rows.push_back(std::move(item));
    }
    list.enquirable_count = list.enquire_jal + list.enquire_ana + list.enquire_jas;
    return list;
}

std::string_view result_order_name(ResultOrder order) {
    switch (order) {
        case ResultOrder::departure:
            return "出発時刻順";
        case ResultOrder::arrival:
            return "到着時刻順";
        case ResultOrder::fare:
            return "運賃順";
        case ResultOrder::duration:
            // Duration, and any value the switch does not name, falls to the journey-time name.
            break;
    }
    return "所要時間順";
}

std::string list_cut_note(const RouteResults& results) {
    const std::string shown = format_number(max_route_results, "###,##0");
    // A search stopped at the bound takes precedence over the top-N note.
    if (results.stopped_at_bound)
        return "（" + format_number(max_found_itineraries, "###,##0") + "件以上のため打ち切り）";
    // The top-N note appears only when the shown list is full and more were found: a found_count
    // of 1500 prints as "1,500".
    if (results.found_count > results.result_count && results.result_count == max_route_results)
        return "（" + format_number(results.found_count, "###,##0") + "件中 上位" + shown + "件）";
    return {};
}

std::string result_caption(const Timetable& tt, const SearchConditions& cond, std::string_view cut_note) {
    std::string caption = cond.from_airport + " → " + cond.to_airport + "【" + format_date(cond.travel_date) +
                          format_weekday_paren(cond.travel_date) + "】" + " 表示順序：";
    caption += result_order_name(cond.result_order);
    // A travel date after the timetable's last valid day adds a warning before the cut note.
    if (tt.data_valid_to < cond.travel_date)
        caption += "  ★時刻表の有効日付(" + format_date(tt.data_valid_to) + ")を超えています";
    caption += cut_note;
    return caption;
}

}  // namespace quorvel
