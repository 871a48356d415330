// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/month_fares_json.hpp"

#include <nlohmann/json.hpp>

#include "common/day_number.hpp"

namespace quorvel {

std::string month_fares_json(const std::vector<DayFare>& days) {
    using Json = nlohmann::ordered_json;
    // ordered_json keeps keys in insertion order, so each day prints date, found and lowest in
    // that order.
    Json list = Json::array();
    for (const DayFare& day : days) {
        Json j;
        j["date"] = format_date(day.date);
        // A day that was not searched gets null for found. An absent lowest fare gets null as
        // well.
        j["found"] = day.searched ? Json(day.found) : Json(nullptr);
        j["lowest"] = day.lowest ? Json(*day.lowest) : Json(nullptr);
        list.push_back(std::move(j));
    }
    Json doc;
    doc["days"] = std::move(list);
    // The document is indented by two spaces and ends with a newline.
    return doc.dump(2) + "\n";
}

}  // namespace quorvel
