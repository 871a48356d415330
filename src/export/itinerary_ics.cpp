// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/itinerary_ics.hpp"

#include <cstddef>
#include <ctime>
#include <memory>

#include <libical/ical.h>

#include "common/format.hpp"
#include "common/text.hpp"
#include "config/identity.hpp"
#include "export/itinerary_text.hpp"
#include "timetable/timetable.hpp"

namespace quorvel {

namespace {

// Japan's offset from UTC in seconds (9 × 3600 = 32400). It turns listed Japanese times into UTC
// and turns UTC moments back into Japan's date.
constexpr UtcSeconds japan_offset = 9 * 3600;
constexpr UtcSeconds day_seconds = 86400;

// The deleter lets Component free its icalcomponent with icalcomponent_free when it goes out of
// scope, unless release() has handed it to a parent first.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// Turns seconds since the epoch into an icaltimetype in libical's UTC zone, which the DTSTAMP,
// DTSTART and DTEND properties take.
icaltimetype utc_time(UtcSeconds t) {
    return icaltime_from_timet_with_zone(static_cast<std::time_t>(t), 0, icaltimezone_get_utc_timezone());
}

std::string airport_code(const Timetable& tt, const std::string& name) {
    // The name is trimmed before the lookup. A position outside 1..bounds::airports is written as
    // its number and never used to index the code columns.
    const int p = tt.airport_index(trim(name));
    if (p < 1 || p > bounds::airports) return std::to_string(p);
    // The four code columns are tried in order, and the first non-empty trimmed code wins. When
    // all four are blank, the position's number is written instead.
    for (const auto* codes : {&tt.airport_code1, &tt.airport_code2, &tt.airport_code3, &tt.airport_code4})
        if (std::string code = trim((*codes)[p]); !code.empty()) return code;
    return std::to_string(p);
}

// The date in Japan of a moment, "20270115".
std::string japan_date(UtcSeconds utc) {
    // Shifting by +9 h first makes the division count days in Japan rather than in UTC.
    const UtcSeconds local = utc + japan_offset;
    // This is floor division. Plain division truncates toward zero, so the remainder test
    // subtracts one for moments before the epoch. For example, local = -1 gives 0 - 1 = -1, the
    // day before 1970-01-01. local = 32400 gives day 0.
    const UtcSeconds days = local / day_seconds - (local % day_seconds < 0 ? 1 : 0);
    // Adding unix_epoch_day moves the count of days since 1970-01-01 onto DayNumber's scale.
    const CivilDate d = civil_date(static_cast<DayNumber>(days + unix_epoch_day));
    return format_number(d.year, "0000") + format_number(d.month, "00") + format_number(d.day, "00");
}

// The aircraft, where the journey goes on from this leg's arrival, and the leg's fare.
std::string leg_description(const ListedItinerary& row, std::size_t leg, const LegPrice& price) {
    const ListedLeg& l = row.legs[leg];
    std::string text = "機種: " + trim(l.aircraft);
    // The connection line is written only when a later leg exists. It names the next leg's
    // departure airport and its time with 発.
    if (leg + 1 < static_cast<std::size_t>(row.leg_count)) {
        const ListedLeg& next = row.legs[leg + 1];
        text += "\n乗継: " + trim(next.from_name) + " " + format_hhmm(next.dep_time) + "発";
    }
    // An unpriced leg gets no fare line at all, rather than an empty one.
    if (price.priced) text += "\n最安運賃: " + leg_fare_text(price);
    return text;
}

Component leg_event(const Timetable& tt, DayNumber travel_date, const ListedItinerary& row, std::size_t leg,
                    const LegPrice& price, UtcSeconds stamp) {
    const ListedLeg& l = row.legs[leg];
    // The event stays owned here until the caller releases it into the calendar.
    Component event(icalcomponent_new(ICAL_VEVENT_COMPONENT));
    icalcomponent* e = event.get();
    // The UID repeats for the same flight on the same day, so re-importing the file updates the
    // event rather than duplicating it.
    icalcomponent_add_property(e, icalproperty_new_uid(leg_event_uid(tt, travel_date, l).c_str()));
    icalcomponent_add_property(e, icalproperty_new_dtstamp(utc_time(stamp)));
    const UtcSeconds departure = listed_time_utc(travel_date, l.dep_time);
    icalcomponent_add_property(e, icalproperty_new_dtstart(utc_time(departure)));
    // Without a real arrival time the event has its start alone; an arrival listed before the
    // departure is the next morning's.
    if (l.arr_time != 0) {
        UtcSeconds arrival = listed_time_utc(travel_date, l.arr_time);
        // For example, a departure at 23:30 with an arrival at 01:10 gives an arrival before the
        // departure. Adding 86400 seconds moves the arrival to 01:10 the next day.
        if (arrival < departure) arrival += day_seconds;
        icalcomponent_add_property(e, icalproperty_new_dtend(utc_time(arrival)));
    }
    // The summary reads "JAL0201 <from> → <to>", with both names trimmed.
    const std::string summary = flight_designator(l) + " " + trim(l.from_name) + " → " + trim(l.to_name);
    icalcomponent_add_property(e, icalproperty_new_summary(summary.c_str()));
    icalcomponent_add_property(e, icalproperty_new_location(trim(l.from_name).c_str()));
    icalcomponent_add_property(e, icalproperty_new_description(leg_description(row, leg, price).c_str()));
    return event;
}

}  // namespace

UtcSeconds listed_time_utc(DayNumber travel_date, int hhmm) {
    // utc_midnight(travel_date) is the date's midnight in UTC. Taking 9 h off gives midnight in
    // Japan, which is 15:00 UTC the day before, and the listed minutes are added to that. So a
    // listed 08:30 falls at 23:30 UTC on the previous date.
    return utc_midnight(travel_date) - japan_offset + UtcSeconds{hhmm_to_minutes(hhmm)} * 60;
}

std::string leg_event_uid(const Timetable& tt, DayNumber travel_date, const ListedLeg& leg) {
    // The date comes from the departure moment, not from travel_date. A departure listed past
    // 24:00 therefore carries the next day's date in its UID.
    return japan_date(listed_time_utc(travel_date, leg.dep_time)) + "-" + flight_designator(leg) + "-" +
           airport_code(tt, leg.from_name) + "-" + airport_code(tt, leg.to_name) + "@quorvel";
}

std::string itinerary_ics(const Timetable& tt, DayNumber travel_date, const ListedItinerary& row,
                          const ItineraryPrice& price, UtcSeconds stamp, std::string_view version) {
    // The calendar owns the events added under it and is freed when this function returns, after
    // its text has been copied out.
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent* c = calendar.get();
    icalcomponent_add_property(c, icalproperty_new_version("2.0"));
    // PRODID takes the form "-//quorvel//quorvel <version>//JA", with the given version inserted
    // unchanged.
    const std::string product = "-//quorvel//quorvel " + std::string(version) + "//JA";
    icalcomponent_add_property(c, icalproperty_new_prodid(product.c_str()));
    icalcomponent_add_property(c, icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(c, icalproperty_new_method(ICAL_METHOD_PUBLISH));
    // The loop is bounded by both leg_count and legs.size(), so a count above the stored legs
    // never reads past them.
    for (std::size_t leg = 0; leg < static_cast<std::size_t>(row.leg_count) && leg < row.legs.size(); ++leg) {
        const LegPrice unpriced;
        // A leg that price.legs does not cover gets a default-constructed LegPrice in place of its
        // own.
        const LegPrice& leg_price = leg < price.legs.size() ? price.legs[leg] : unpriced;
        // release() passes ownership to the calendar, so the event's unique_ptr does not free it a
        // second time.
        icalcomponent_add_component(c, leg_event(tt, travel_date, row, leg, leg_price, stamp).release());
    }
    // The _r variant returns a buffer that the caller must free. It is copied into a std::string
    // and then freed, and a null result becomes an empty string.
    char* text = icalcomponent_as_ical_string_r(c);
    std::string out = text != nullptr ? text : "";
    icalmemory_free_buffer(text);
    return out;
}

std::string listed_itinerary_ics(const Timetable& tt, const FlightSearchResult& search, std::size_t index,
                                 ItineraryPricer& pricer, UtcSeconds stamp) {
    // index is not checked here. The caller must keep it below rows.size().
    const ListedItinerary& row = search.list.rows[index];
    // DTSTART and DTEND are worked out from the search's travel date. The program version comes
    // from a default-constructed Identity.
    return itinerary_ics(tt, search.conditions.travel_date, row, pricer.price(row), stamp,
                         Identity{}.app_version);
}

}  // namespace quorvel
