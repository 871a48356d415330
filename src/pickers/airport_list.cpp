// SPDX-License-Identifier: GPL-3.0-or-later
#include "pickers/airport_list.hpp"

#include <algorithm>

#include "timetable/airport_cities.hpp"

namespace quorvel {

// Supplies the airport picker's data: the ten region captions, built once and returned by
// reference, the airport names to list for a region, and the captions that differ between the
// departure and arrival fields.
const std::vector<RegionOption>& region_options() {
    static const std::vector<RegionOption> options{
        {"北海道エリア", 1}, {"東北エリア", 2}, {"北陸・中部エリア", 3}, {"東京エリア", 4}, {"大阪エリア", 5},
        {"中国エリア", 6},   {"四国エリア", 7}, {"九州エリア", 8},       {"沖縄エリア", 9}, {"全国", 0},
    };
    return options;
}

std::vector<std::string> airports_of_region(const Timetable& tt, int region) {
    const auto names = airport_table_names(tt);
    // Region 0 lists every table name unchanged, in table order.
    if (region == 0) return {names.begin(), names.end()};
    const auto in_region = [&](int a) { return tt.airport_region[static_cast<std::size_t>(a)] == region; };
    std::vector<std::string> list;
    for (const std::string& name : names) {
        const std::vector<int> members = city_members(names, name);
        // First pass: names with any city_members entry in the region come before the region's own
        // airports.
        if (std::any_of(members.begin(), members.end(), in_region)) list.push_back(name);
    }
    // Airport rows are 1-based, so the name at index i belongs to row i + 1.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (in_region(static_cast<int>(i) + 1)) list.push_back(names[i]);
    return list;
}

PickerTexts picker_texts(AirportField field) {
    if (field == AirportField::arrival)
        return {"到着地の選択", "到着地", "エリアの到着地より到着地を選択して下さい"};
    return {"出発地の選択", "出発地", "エリアの出発地より出発地を選択して下さい"};
}

}  // namespace quorvel
