// SPDX-License-Identifier: GPL-3.0-or-later
#include "timetable/timetable_sections.hpp"

#include "timetable/timetable.hpp"

namespace quorvel::timetable_section {

namespace {

// One kind of section: a range of section numbers that share a name and a per-table record bound.
// A kind with a single section has first equal to last.
struct Shape {
    int first, last;   // the section numbers of the kind
    const char* name;  // what it holds
    int bound;         // records per table
};

// The ranges don't overlap, so shape() matches at most one entry. The edition range runs from
// first_edition to edition(bounds::editions), and the fare range from first_fare to
// fare_table(bounds::fare_tables). A number outside every range, such as 14 to 20, finds no entry.
constexpr Shape shapes[] = {
    {airports, airports, "airports", bounds::airports},
    {segments, segments, "segments", bounds::segments},
    {aircraft, aircraft, "aircraft", bounds::aircraft},
    {companies, companies, "companies", bounds::companies},
    {first_edition, edition(bounds::editions), "timetable edition", bounds::flights},
    {first_fare, fare_table(bounds::fare_tables), "fare table", bounds::fares},
    {discounts, discounts, "discount fares", bounds::discounts},
    {access, access, "airport access", bounds::accesses},
    {periods, periods, "calendar periods", bounds::periods},
};

// Linear search over the table. A null result means the number belongs to no kind, which bound()
// turns into 0 and title() into "control record".
const Shape* shape(int n) {
    for (const Shape& s : shapes)
        if (n >= s.first && n <= s.last) return &s;
    return nullptr;
}

}  // namespace

int bound(int n) {
    const Shape* s = shape(n);
    return s ? s->bound : 0;
}

std::string title(int n) {
    const Shape* s = shape(n);
    if (!s) return "control record";
    if (s->first == s->last) return s->name;
    // For a kind spanning several numbers, the number inside the kind is appended. For example,
    // fare_table(2) is 9 + 2 - 1 = 10, and 10 - 9 + 1 = 2 gives "fare table 2".
    return std::string(s->name) + " " + std::to_string(n - s->first + 1);
}

}  // namespace quorvel::timetable_section
