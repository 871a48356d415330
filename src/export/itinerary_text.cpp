// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/itinerary_text.hpp"

#include "common/format.hpp"
#include "common/text.hpp"
#include "search/report.hpp"

namespace quorvel {

namespace {

// Formats an amount with thousands separators and appends 円, so 21000 becomes "21,000円".
std::string yen(std::int32_t amount) { return format_number(amount, "###,##0") + "円"; }

}  // namespace

std::string flight_designator(const ListedLeg& leg) {
    // The company code is trimmed and the number is zero-padded to four digits, so "JAL " with 201
    // becomes "JAL0201".
    return trim(leg.company_code) + format_number(leg.flight_number, "0000");
}

std::string leg_fare_text(const LegPrice& price) {
    // An unpriced leg gives an empty string. A caption is shown only together with an amount.
    if (!price.priced) return {};
    return std::string(fare_caption(price.kind)) + " " + yen(price.lowest);
}

std::string itinerary_text(const Timetable& tt, int edition, DayNumber travel_date,
                           const ListedItinerary& row, const ItineraryPrice& price) {
    // The travel date with its weekday comes first, on a line of its own.
    std::string text = format_date_weekday_wide(travel_date) + "\n";
    // The report's lines, its CR LF turned into the line feeds of pasted text.
    for (const char c : itinerary_report_lines(tt, edition, row))
        if (c != '\r') text += c;
    text += "\n";
    // When priced, the lowest fare is followed by the adult one-way fare in full-width
    // parentheses. Otherwise the line reads 運賃表未登録.
    text += price.priced ? "最安運賃 " + yen(price.lowest) + "（大人片道運賃 " + yen(price.adult) + "）"
                         : std::string("運賃表未登録");
    text += "\n";
    return text;
}

std::string listed_itinerary_text(const Timetable& tt, const FlightSearchResult& search, std::size_t index,
                                  ItineraryPricer& pricer) {
    const ListedItinerary& row = search.list.rows[index];
    // The report lines use the search's edition, kept in search.routes, together with the
    // conditions' travel date.
    return itinerary_text(tt, search.routes.search_edition, search.conditions.travel_date, row,
                          pricer.price(row));
}

std::string export_file_name(const SearchConditions& conditions, std::string_view extension) {
    // The date is the travel date, zero-padded to eight digits. The extension is appended exactly
    // as given, so it must include its dot.
    const CivilDate d = civil_date(conditions.travel_date);
    return format_number(d.year, "0000") + format_number(d.month, "00") + format_number(d.day, "00") + "_" +
           trim(conditions.from_airport) + "-" + trim(conditions.to_airport) + std::string(extension);
}

}  // namespace quorvel
