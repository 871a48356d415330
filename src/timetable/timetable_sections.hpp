// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quorvel::timetable_section {

// The sections of timedata.dat by their number in the control record. The editions take four
// numbers from first_edition on, the fare tables two from first_fare on; 14 to 20 are unused.
inline constexpr int airports = 1, segments = 2, aircraft = 3, companies = 4, first_edition = 5,
                     first_fare = 9, discounts = 11, access = 12, periods = 13;

constexpr int edition(int k) { return first_edition + k - 1; }
constexpr int fare_table(int t) { return first_fare + t - 1; }

// The records section n's table holds; 0 for the numbers the file leaves unused.
int bound(int n);
// What section n holds, with the number of its edition or fare table ("timetable edition 2");
// "control record" for the numbers the file leaves unused.
std::string title(int n);

}  // namespace quorvel::timetable_section
