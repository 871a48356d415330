// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

struct Timetable;

// A city is an entry of the airport table whose name, followed by the separator, begins the names of
// other entries: its members ("東京" → "東京／羽田", "東京／成田"). The fare tables price between
// cities, so the table carries them; nothing else marks them, and no list of them lives in the code.
inline constexpr std::string_view city_separator = "／";

// `names` is the airport table in its order; positions are 1-based like the table's.
// The members of the entry `name`, in table order; empty when it is no city.
std::vector<int> city_members(std::span<const std::string> names, std::string_view name);
// The airports a name stands for: a city's members, an airport itself, nothing for an unknown name.
std::vector<int> airports_named(std::span<const std::string> names, std::string_view name);
// Whether two names share an airport: the same airport, or a city and itself or one of its members.
bool share_an_airport(std::span<const std::string> names, std::string_view a, std::string_view b);
// A member's name without its city's ("羽田" for 東京／羽田 in 東京); the whole name otherwise.
std::string_view name_within_city(std::string_view member, std::string_view city);

// The timetable's airport table as `names` above.
std::span<const std::string> airport_table_names(const Timetable& tt);

}  // namespace quorvel
