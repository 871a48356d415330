// SPDX-License-Identifier: GPL-3.0-or-later
#include "pickers/airport_list.hpp"

#include <algorithm>

#include "timetable/airport_cities.hpp"

namespace quorvel {

const std::vector<RegionOption>& region_options() {
    static const std::vector<RegionOption> options{
        {"北海道エリア", 1}, {"東北エリア", 2}, {"北陸・中部エリア", 3}, {"東京エリア", 4}, {"大阪エリア", 5},
        {"中国エリア", 6},   {"四国エリア", 7}, {"九州エリア", 8},       {"沖縄エリア", 9}, {"全国", 0},
    };
    return options;
}

std::vector<std::string> airports_of_region(const Timetable& tt, int region) {
    const auto names = airport_table_names(tt);
    const auto in_region = [&](int a) {
        return region == 0 || tt.airport_region[static_cast<std::size_t>(a)] == region;
    };
    std::vector<std::vector<int>> members(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) members[i] = city_members(names, names[i]);
    std::vector<std::string> list;
    if (region != 0) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (std::any_of(members[i].begin(), members[i].end(), in_region)) list.push_back(names[i]);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!members[i].empty()) continue;
        const int a = static_cast<int>(i) + 1;
        if (region == 0) {
            for (std::size_t c = 0; c < names.size(); ++c)
                if (!members[c].empty() && members[c].front() == a) list.push_back(names[c]);
        }
        if (in_region(a)) list.push_back(names[i]);
    }
    return list;
}

PickerTexts picker_texts(AirportField field) {
    if (field == AirportField::arrival)
        return {"到着地の選択", "到着地", "エリアの到着地より到着地を選択して下さい"};
    return {"出発地の選択", "出発地", "エリアの出発地より出発地を選択して下さい"};
}

}  // namespace quorvel
