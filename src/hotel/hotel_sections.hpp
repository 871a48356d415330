// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace quorvel::hotel_section {

// The sections of infhotel.dat by their number in the control record, each on blocks of its own.
inline constexpr int prefectures = 1, spare = 2, airports = 3, districts = 4, index = 11, names = 12,
                     telephones = 13, rooms = 14, access = 15, prices = 16, remarks = 17, addresses = 18,
                     inquiries = 19, reservation_queries = 20;

inline constexpr std::size_t block_bytes = 1024;

// What section n holds; "control record" for the numbers the file leaves unused.
const char* title(int n);
// The rows a counted section's table holds (the count in front of its rows may not pass it); 0
// for the keyed sections, whose entries end at a marker.
int bound(int n);

}  // namespace quorvel::hotel_section
