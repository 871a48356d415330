// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "export/csv.hpp"
#include "fares/itinerary_price.hpp"
#include "hotel/hotel_data.hpp"
#include "hotel/hotel_search.hpp"
#include "search/result_list.hpp"

namespace quorvel {

// The heading row of the flight list's CSV: 順位, 所要時間(分), 乗継回数, six fields for each of three
// legs (便名1, 機種1, 出発地1, 出発時刻1, 到着地1, 到着時刻1 …), 最安運賃, 大人運賃.
CsvRow result_csv_header();

// The listed itineraries in the list's order, a row each, as a CSV file (csv_document). A leg
// that is not there leaves its fields empty, and so does a missing price or arrival time.
std::string result_list_csv(const ResultList& list, ItineraryPricer& pricer);

// The hotel list as a CSV file: its seven columns as headed (without the sort mark) and shown,
// then ホームページ, the hotel's home page when it is one the browser may be given, and 予約ページ,
// its first page at a reservation service.
std::string hotel_list_csv(const HotelData& data, const std::vector<int>& hits, const HotelHosts& hosts);

}  // namespace quorvel
