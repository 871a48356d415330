// SPDX-License-Identifier: GPL-3.0-or-later
#include "hotel/hotel_sections.hpp"

#include "hotel/hotel_data.hpp"

namespace quorvel::hotel_section {

namespace {

struct Shape {
    int number;
    const char* name;
    int bound;
};

// Bound 0 marks the keyed sections; the counted ones take their limit from hotel_bounds. The table
// holds 14 entries, for numbers 1 to 4 and 11 to 20.
constexpr Shape shapes[] = {
    {prefectures, "prefectures", hotel_bounds::prefs},
    {spare, "spare table", hotel_bounds::extras},
    {airports, "airports", hotel_bounds::airports},
    {districts, "districts", hotel_bounds::districts},
    {index, "hotel index", hotel_bounds::file_hotels},
    {names, "hotel names", 0},
    {telephones, "telephone numbers", 0},
    {rooms, "numbers of rooms", 0},
    {access, "access", 0},
    {prices, "prices", 0},
    {remarks, "remarks", 0},
    {addresses, "addresses", 0},
    {inquiries, "vacancy-enquiry pages", hotel_bounds::inquiries},
    {reservation_queries, "reservation queries", 0},
};

// Scans the table linearly; any unlisted number (0, 5 to 10, 21 and up) gives null, which title
// and bound turn into their fallbacks.
const Shape* shape(int n) {
    for (const Shape& s : shapes)
        if (s.number == n) return &s;
    return nullptr;
}

}  // namespace

const char* title(int n) {
    const Shape* s = shape(n);
    return s ? s->name : "control record";
}

// An unlisted number gives 0, the same bound a keyed section has.
int bound(int n) {
    const Shape* s = shape(n);
    return s ? s->bound : 0;
}

}  // namespace quorvel::hotel_section
