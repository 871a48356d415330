// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/list_csv.hpp"

#include <cstddef>

#include "common/format.hpp"
#include "common/text.hpp"
#include "export/itinerary_text.hpp"

namespace quorvel {

namespace {

// The number of leg groups is fixed at three, so every row has 3 + 3 × 6 + 2 = 23 cells whatever
// its leg count. Legs beyond the third are not written.
constexpr std::size_t csv_legs = 3;

// An unpriced amount becomes an empty cell rather than 0.
std::string amount(bool priced, std::int32_t yen) { return priced ? std::to_string(yen) : std::string(); }

CsvRow itinerary_row(std::size_t rank, const ListedItinerary& row, const ItineraryPrice& price) {
    // Rank counts from 1 and the time is in minutes. Connections are leg_count - 1, so a direct
    // flight shows 0.
    CsvRow r = {std::to_string(rank), std::to_string(row.minutes), std::to_string(row.leg_count - 1)};
    for (std::size_t leg = 0; leg < csv_legs; ++leg) {
        // A missing leg takes six empty cells, which keeps the later columns lined up with the
        // header.
        if (leg >= static_cast<std::size_t>(row.leg_count)) {
            r.insert(r.end(), 6, std::string());
            continue;
        }
        const ListedLeg& l = row.legs[leg];
        r.push_back(flight_designator(l));
        r.push_back(trim(l.aircraft));
        r.push_back(trim(l.from_name));
        r.push_back(format_hhmm(l.dep_time));
        r.push_back(trim(l.to_name));
        // An arrival time of 0 means no arrival is listed, and the cell is left empty.
        r.push_back(l.arr_time != 0 ? format_hhmm(l.arr_time) : std::string());
    }
    r.push_back(amount(price.priced, price.lowest));
    r.push_back(amount(price.priced, price.adult));
    return r;
}

}  // namespace

CsvRow result_csv_header() {
    CsvRow h = {"順位", "所要時間(分)", "乗継回数"};
    // Each of the six names gets its leg number appended, from 便名1 to 到着時刻3, which makes eighteen
    // headings.
    for (std::size_t leg = 1; leg <= csv_legs; ++leg)
        for (const char* field : {"便名", "機種", "出発地", "出発時刻", "到着地", "到着時刻"})
            h.push_back(field + std::to_string(leg));
    h.emplace_back("最安運賃");
    h.emplace_back("大人運賃");
    return h;
}

std::string result_list_csv(const ResultList& list, ItineraryPricer& pricer) {
    std::vector<CsvRow> rows = {result_csv_header()};
    for (std::size_t i = 0; i < list.rows.size(); ++i)
        rows.push_back(itinerary_row(i + 1, list.rows[i], pricer.price(list.rows[i])));
    return csv_document(rows);
}

std::string hotel_list_csv(const HotelData& data, const std::vector<int>& hits, const HotelHosts& hosts) {
    // The headings are those of the grid when it is sorted by prefecture.
    const auto headings = grid_headings(HotelSortKey::prefecture);
    CsvRow header(headings.begin(), headings.end());
    header.emplace_back("ホームページ");
    header.emplace_back("予約ページ");
    std::vector<CsvRow> rows = {header};
    // Each hit is an index into data. One row is written per hit, in the order of hits, and
    // duplicates are repeated.
    for (const int k : hits) {
        const auto cells = hotel_cell_texts(data, k);
        CsvRow r(cells.begin(), cells.end());
        // The price column shows the code page's yen byte as the yen sign.
        r[5] = yen_for_display(r[5]);
        // The home page cell is filled only when has_home_page accepts it, and is empty otherwise.
        r.push_back(has_home_page(data, k) ? data.hotel_url[static_cast<std::size_t>(k)] : std::string());
        const auto pages = hotel_page_addresses(data, k, HotelPage::reserve, hosts);
        // The first reservation address is used when it is non-empty, otherwise the second. The
        // second may be empty too, leaving the cell blank.
        r.push_back(!pages[0].empty() ? pages[0] : pages[1]);
        rows.push_back(std::move(r));
    }
    return csv_document(rows);
}

}  // namespace quorvel
