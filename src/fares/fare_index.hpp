// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "timetable/timetable.hpp"

namespace quorvel {

// The fare and discount records of a timetable by company and route, so that pricing a leg reads
// the few records that can match instead of scanning every one (a list prices hundreds of legs, a
// month of them thousands). Built from the tables as they are; they never change after loading.
// The engine finds the same records with or without it, in the same order.
class FareIndex {
  public:
    explicit FareIndex(const Timetable& tt);

    // The first record of fare table t (1..2) of the company between the two keys, either way;
    // 0 when there is none. The arguments are trimmed.
    int fare_record(int t, std::string_view company, std::string_view from_key,
                    std::string_view to_key) const;
    // The discount records of the company whose airports start with the keys, in record order.
    std::vector<int> discount_records(std::string_view company, std::string_view from_key,
                                      std::string_view to_key) const;

  private:
    struct Discount {
        int record;
        std::string from, to;
    };
    using Route = std::tuple<std::string, std::string, std::string>;  // company, from, to
    std::array<std::map<Route, int>, bounds::fare_tables + 1> fares_;
    std::unordered_map<std::string, std::vector<Discount>> discounts_;
};

}  // namespace quorvel
