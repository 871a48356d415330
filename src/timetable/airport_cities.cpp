// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/airport_cities.hpp"

#include <algorithm>

#include "timetable/timetable.hpp"

namespace quorvel {

namespace {

// Holds only when the entry is strictly longer than the city plus the separator, so the city's own
// entry and an entry that ends right after the separator are never members, and an empty city
// matches nothing: "東京／羽田" is a member of "東京", while "東京" is not.
bool is_member_of(std::string_view entry, std::string_view city) {
    return !city.empty() && entry.size() > city.size() + city_separator.size() && entry.starts_with(city) &&
           entry.substr(city.size()).starts_with(city_separator);
}

}  // namespace

std::vector<int> city_members(std::span<const std::string> names, std::string_view name) {
    std::vector<int> members;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (is_member_of(names[i], name)) members.push_back(static_cast<int>(i) + 1);
    return members;
}

// City members win over an exact match, so a city yields only its members and never its own
// position. An exact name with no members yields its first position in the table only.
std::vector<int> airports_named(std::span<const std::string> names, std::string_view name) {
    std::vector<int> airports = city_members(names, name);
    if (!airports.empty()) return airports;
    const auto at = std::find(names.begin(), names.end(), name);
    if (at != names.end()) airports.push_back(static_cast<int>(at - names.begin()) + 1);
    return airports;
}

// Each name is first resolved through airports_named; an unknown name on either side resolves to
// nothing and gives false.
bool share_an_airport(std::span<const std::string> names, std::string_view a, std::string_view b) {
    const std::vector<int> of_a = airports_named(names, a);
    const std::vector<int> of_b = airports_named(names, b);
    return std::any_of(of_a.begin(), of_a.end(),
                       [&](int x) { return std::find(of_b.begin(), of_b.end(), x) != of_b.end(); });
}

std::string_view name_within_city(std::string_view member, std::string_view city) {
    return is_member_of(member, city) ? member.substr(city.size() + city_separator.size()) : member;
}

// The clamp keeps a negative or oversized airport_count from reaching past the table's rows.
std::span<const std::string> airport_table_names(const Timetable& tt) {
    return tt.airport_name.rows(std::clamp<int>(tt.airport_count, 0, bounds::airports));
}

}  // namespace quorvel
