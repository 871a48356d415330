// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/route_search_oracle.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/exchange_sort.hpp"
#include "common/text.hpp"

namespace quorvel::oracle {

namespace {

// Holds the second and third legs of one connecting itinerary for the current first leg; leg3_row
// 0 means a single connection.
struct Candidate {
    int leg2_row = 0, leg2_dir = 0, leg2_pos = 0;
    int leg3_row = 0, leg3_dir = 0, leg3_pos = 0;
};

struct ThirdLeg {
    int row = 0, dir = 0, pos = 0;
};

// The search's working state, one object per search.
class ExhaustiveSearch {
  public:
    // Keeps references to the timetable and the conditions, so the object must not outlive them;
    // search_routes_exhaustively builds and runs it in one expression.
    ExhaustiveSearch(const Timetable& tt, const SearchConditions& c, Progress* progress)
        : tt_(tt), c_(c), progress_(progress) {}

    // The order of steps matters: search sorts what it finds, the per-flight filter then keeps the
    // first entry in sorted order, and only then is the list cut to max_route_results. Example:
    // 1500 kept gives found_count 1500 and result_count 1000. A failing set_conditions returns the
    // default result, whose edition is 0.
    RouteResults run() {
        if (!set_conditions()) return out_;
        search();
        keep_first_per_first_flight();
        out_.found_count = hit_count_;
        out_.stopped_at_bound = search_ended_;
        out_.result_count = std::min(hit_count_, max_route_results);
        for (int i = 1; i <= out_.result_count; ++i)
            out_.route_results[static_cast<std::size_t>(i)] = found_[at(i)];
        out_.search_edition = search_edition_;
        return out_;
    }

  private:
    const Timetable& tt_;
    const SearchConditions& c_;
    Progress* progress_;
    RouteResults out_;

    // search_dir_ is 1 when the departure airport's number is lower than the destination's. A
    // position is the airport number in direction 1, and n minus the number plus 1 in direction 2.
    // leg_dir_ is the direction of the legs being matched in the current step.
    int search_edition_ = 0, search_dir_ = 0, dep_pos_ = 0, arr_pos_ = 0, leg_dir_ = 0;
    // hit_count_ is reused for three things: the candidate or third-leg count of the last scan,
    // then the total found after search, then the kept count after the filter.
    int result_count_ = 0, hit_count_ = 0;
    int trip_start_ = 0, trip_end_ = 0, trip_minutes_ = 0;
    int weekday_ = 1;
    bool search_ended_ = false;
    // 1-based tables that grow as they fill; slot 0 is unused.
    std::vector<RouteResult> found_{1};
    std::vector<Candidate> candidates_{1};
    std::vector<ThirdLeg> third_legs_{1};

    static std::size_t at(int i) { return static_cast<std::size_t>(i); }
    template <typename T>
    static T& slot(std::vector<T>& table, int i) {
        if (table.size() <= at(i)) table.resize(at(i) + 1);
        return table[at(i)];
    }

    int n() const { return tt_.airport_count; }
    // Gives the flight index that a row has at a position in the searched edition; the search
    // treats 0 as the row not serving that position.
    int ri(int dir, int pos, int row) const { return tt_.route_index(search_edition_, dir, pos, row); }
    int route_count(int dir) const { return tt_.route_count(search_edition_, dir); }
    // Windows are inclusive and compare hhmm values as plain integers.
    bool in_dep_window(int t) const { return t >= c_.departure_from && t <= c_.departure_to; }
    bool in_arr_window(int t) const { return t >= c_.arrival_from && t <= c_.arrival_to; }

    // Picks the first edition, trying 1 to 4 in order, whose validity date is on or after the
    // travel date, then finds both airports' positions. Example with four airports: 福岡 (3) to
    // 東京／羽田 (1) searches direction 2 from position 2 to position 4.
    bool set_conditions() {
        for (int k = 1; k <= 4; ++k) {
            if (tt_.edition_valid_to[k] >= c_.travel_date) {
                search_edition_ = k;
                break;
            }
        }
        if (search_edition_ == 0) return false;
        int from = 0, to = 0;
        for (int a = 1; a <= tt_.airport_count; ++a) {
            if (from == 0 && tt_.airport_name[a] == c_.from_airport) from = a;
            if (to == 0 && tt_.airport_name[a] == c_.to_airport) to = a;
        }
        // Unknown names and a journey to the airport it starts from find nothing.
        if (from == 0 || to == 0 || from == to) {
            search_edition_ = 0;
            return false;
        }
        if (from < to) {
            search_dir_ = 1;
            dep_pos_ = from;
            arr_pos_ = to;
        } else {
            search_dir_ = 2;
            dep_pos_ = n() - from + 1;
            arr_pos_ = n() - to + 1;
        }
        weekday_ = weekday_number(c_.weekday_of_travel());
        return true;
    }

    // Reads the flight's departure and arrival times. in_service is only ever cleared, so callers
    // start it at 1. The weekday rule row is the edition plus five times the weekday number, and
    // the value 99 there takes the flight out of service.
    void leg_times(int dir, int pos, int row, int& in_service, int& shifted_departure,
                   int& shifted_arrival) const {
        const auto k = static_cast<std::size_t>(search_edition_);
        const auto f = static_cast<std::size_t>(ri(dir, pos, row));
        shifted_departure = tt_.flight_departure[k][f];
        shifted_arrival = tt_.flight_arrival[k][f];
        if (tt_.flight_weekday_rule[k + 5 * static_cast<std::size_t>(weekday_)][f] == 99) in_service = 0;
    }

    // The company index is the leading number of the flight's company text. An index outside 0 to
    // 30 gives an empty code, which airline_group puts in group 41.
    std::string company_of(int f) const {
        const auto k = static_cast<std::size_t>(search_edition_);
        const auto index = leading_number(tt_.flight_company[k][f]);
        if (index < 0 || index > 30) return "";
        return trim(tt_.company_code[index]);
    }

    // Maps a trimmed company code to a group number; every code not listed shares group 41.
    static int airline_group(const std::string& code) {
        if (code == "JAL" || code == "JEX") return 11;
        if (code == "JTA" || code == "RAC") return 12;
        if (code == "J-") return 13;
        if (code == "ANA" || code == "ANK" || code == "ADK") return 21;
        if (code == "JAS" || code == "JAC" || code == "HAC") return 31;
        return 41;
    }

    // Clears in_service when the wait at the connecting airport is below the minimum for the two
    // groups there; that airport is the first flight's destination. Pairs not listed need 30
    // minutes, or 40 at 沖縄. Example: two group-11 flights at 大阪／伊丹, arriving 800 and leaving 835,
    // wait 515 − 480 = 35 minutes, above the minimum of 20.
    void check_connection_time(int dir1, int pos1, int row1, int dir2, int pos2, int row2,
                               int& in_service) const {
        const int f1 = ri(dir1, pos1, row1);
        const int f2 = ri(dir2, pos2, row2);
        // Only the first flight's arrival and the second flight's departure are used; dummy
        // absorbs the service check.
        int dummy = 1, st1 = 0, a = 0, d = 0, ed2 = 0;
        leg_times(dir1, pos1, row1, dummy, st1, a);
        leg_times(dir2, pos2, row2, dummy, d, ed2);
        const auto k = static_cast<std::size_t>(search_edition_);
        const std::string t = trim(tt_.airport_name[static_cast<std::size_t>(tt_.flight_to[k][f1])]);
        const int g1 = airline_group(company_of(f1));
        const int g2 = airline_group(company_of(f2));
        int minimum = 0;
        if (g1 == 11 && g2 == 11) {
            minimum = t == "東京／羽田" ? 25 : 20;
        } else if ((g1 == 11 && g2 == 12) || (g1 == 12 && g2 == 11)) {
            if (t == "東京／羽田")
                minimum = 25;
            else if (t == "沖縄")
                minimum = 35;
            else
                minimum = 20;
        } else if ((g1 == 11 && g2 == 13) || (g1 == 13 && g2 == 11)) {
            minimum = t == "大阪／関西" ? 25 : 20;
        } else if (g1 == 12 && g2 == 12) {
            minimum = (t == "南大東" || t == "北大東") ? 20 : 25;
        } else if (g1 == 13 && g2 == 13) {
            minimum = 15;
        } else if (g1 == 21 && g2 == 21) {
            minimum = (t == "東京／羽田" || t == "大阪／伊丹" || t == "大阪／関西") ? 25 : 20;
        } else if (g1 == 31 && g2 == 31) {
            minimum = t == "東京／羽田" ? 25 : 20;
        } else {
            minimum = t == "沖縄" ? 40 : 30;
        }
        const int wait = (d / 100 * 60 + d % 100) - (a / 100 * 60 + a % 100);
        if (wait < minimum) in_service = 0;
    }

    // Gives the latest second departure after an arrival by converting hhmm to minutes, adding
    // max_wait and converting back. Example: 835 with a 60-minute wait gives 515 + 60 = 575, which
    // is 935.
    int latest_departure(int a) const {
        const int t = (a / 100) * 60 + a % 100 + c_.max_wait;
        return t / 60 * 100 + t % 60;
    }

    // Resets the entries but keeps the size, so slots grown for an earlier first leg stay
    // allocated, now zeroed.
    void clear_candidates() { std::fill(candidates_.begin(), candidates_.end(), Candidate{}); }
    void clear_third_legs() { std::fill(third_legs_.begin(), third_legs_.end(), ThirdLeg{}); }

    // Minutes run from trip_start_ to trip_end_, counted as minutes of the day. The key puts the
    // chosen order's value in the high digits, then the other time, then the connection count;
    // fare order gets the journey-time key. Example: start 07:00, 155 minutes, one connection
    // gives 7000156 in departure order and 1550701 in journey-time order.
    void set_duration_and_key(int i, int connections) {
        RouteResult& r = found_[at(i)];
        const int minutes =
            (trip_end_ / 100 * 60 + trip_end_ % 100) - (trip_start_ / 100 * 60 + trip_start_ % 100);
        r.minutes = static_cast<std::int16_t>(minutes);
        trip_minutes_ = minutes;
        if (c_.result_order == ResultOrder::departure)
            r.sort_key = trip_start_ * 10000 + minutes + connections;
        else if (c_.result_order == ResultOrder::arrival)
            r.sort_key = trip_end_ * 10000 + minutes + connections;
        else
            r.sort_key = minutes * 10000 + trip_start_ + connections;
    }

    // Records one itinerary; false when the bound is reached and the search has to end.
    bool record(int dir1, int pos1, int row1, const Candidate* cand) {
        // The count moves before the check, so the itinerary that would pass max_found_itineraries
        // is dropped and the count stays at the bound.
        result_count_ += 1;
        if (result_count_ > max_found_itineraries) {
            result_count_ = max_found_itineraries;
            search_ended_ = true;
            return false;
        }
        RouteResult& r = slot(found_, result_count_);
        r.legs[0].row = static_cast<std::int16_t>(row1);
        r.legs[0].dir = static_cast<std::int16_t>(dir1);
        r.legs[0].pos = static_cast<std::int16_t>(pos1);
        int skip = 1, st = 0, ed = 0;
        // Legs are stored as given, with no service check here. The first leg's departure starts
        // the trip, and the last leg's arrival ends it.
        leg_times(dir1, pos1, row1, skip, st, ed);
        trip_start_ = st;
        int connections = 0;
        if (cand == nullptr) {
            trip_end_ = ed;
        } else {
            r.legs[1].row = static_cast<std::int16_t>(cand->leg2_row);
            r.legs[1].dir = static_cast<std::int16_t>(cand->leg2_dir);
            r.legs[1].pos = static_cast<std::int16_t>(cand->leg2_pos);
            r.legs[2].row = static_cast<std::int16_t>(cand->leg3_row);
            r.legs[2].dir = static_cast<std::int16_t>(cand->leg3_dir);
            r.legs[2].pos = static_cast<std::int16_t>(cand->leg3_pos);
            if (cand->leg3_row != 0) {
                leg_times(cand->leg3_dir, cand->leg3_pos, cand->leg3_row, skip, st, ed);
                connections = 2;
            } else {
                leg_times(cand->leg2_dir, cand->leg2_pos, cand->leg2_row, skip, st, ed);
                connections = 1;
            }
            trip_end_ = ed;
        }
        set_duration_and_key(result_count_, connections);
        return true;
    }

    // Records one itinerary per stored candidate, all sharing this first leg. It stops at the
    // bound, and search_ended_ carries that stop to the callers' loops.
    bool record_candidates(int dir1, int pos1, int row1) {
        for (int c = 1; c <= hit_count_; ++c)
            if (!record(dir1, pos1, row1, &candidates_[at(c)])) return false;
        return true;
    }

    // Only every twentieth row reports, setting the value and then yielding, so a direction with
    // fewer than 20 rows reports only its range.
    void report_progress(int g) {
        if (progress_ != nullptr && g % 20 == 0) {
            progress_->set_value(g);
            progress_->yield();
        }
    }

    // Phase 1 tries each row of the search direction as a first leg from the departure position. A
    // row serving both ends is recorded only as a direct flight and is never used to start a
    // connection, even if it arrives outside the window. Any other row first looks for connections
    // at intermediate airports, and only if none are found tries a second leg back from an airport
    // past the destination.
    void search() {
        const int D = search_dir_;
        const int other = D == 1 ? 2 : 1;
        result_count_ = 0;
        if (progress_ != nullptr) progress_->set_range(0, route_count(D));
        // Phase 1: first legs in the search direction.
        for (int g = 1; g <= route_count(D) && !search_ended_; ++g) {
            report_progress(g);
            int skip = 1, st = 0, ed = 0;
            leg_times(D, dep_pos_, g, skip, st, ed);
            if (skip == 0 || !in_dep_window(st)) continue;
            if (ri(D, dep_pos_, g) != 0 && ri(D, arr_pos_, g) != 0) {
                if (in_arr_window(ed)) record(D, dep_pos_, g, nullptr);
                continue;
            }
            if (c_.connection_count > 0) {
                clear_candidates();
                leg_dir_ = D;
                search_by_airport(g);
                if (hit_count_ > 0) {
                    record_candidates(D, dep_pos_, g);
                } else {
                    leg_dir_ = other;
                    // leg_dir_ is set just before this call because past_destination_and_back
                    // reads it as the second leg's direction.
                    past_destination_and_back(g);
                    record_candidates(D, dep_pos_, g);
                }
            }
        }
        // Phase 2: only when nothing was found, a first leg away from the destination.
        if (result_count_ == 0) {
            leg_dir_ = other;
            // This is the departure airport's position in the other direction.
            const int p = n() - dep_pos_ + 1;
            // Cleared once for the whole phase; store_candidate resets the third leg of any reused
            // slot.
            clear_candidates();
            if (progress_ != nullptr) progress_->set_range(0, route_count(leg_dir_));
            for (int g = 1; g <= route_count(leg_dir_) && !search_ended_; ++g) {
                report_progress(g);
                int skip = 1, st = 0, ed = 0;
                leg_times(leg_dir_, p, g, skip, st, ed);
                if (skip == 0 || !in_dep_window(st)) continue;
                // A first leg used here must not already serve the destination in this direction.
                if (c_.connection_count > 0 &&
                    (ri(leg_dir_, p, g) == 0 || ri(leg_dir_, n() - arr_pos_ + 1, g) == 0)) {
                    away_and_forward(g);
                    record_candidates(leg_dir_, p, g);
                }
            }
        }
        // From here on, hit_count_ counts found itineraries, which sort_found and the filter both
        // read.
        hit_count_ = result_count_;
        sort_found();
    }

    // Stores one candidate.
    void store_candidate(int& c, int row2, int dir2, int pos2, const ThirdLeg* third) {
        c += 1;
        Candidate& cand = slot(candidates_, c);
        cand.leg2_row = row2;
        cand.leg2_dir = dir2;
        cand.leg2_pos = pos2;
        // A one-connection candidate has no third leg, even in a slot an earlier first leg used
        // (the second phase clears the table only once).
        const ThirdLeg none{};
        const ThirdLeg& t = third != nullptr ? *third : none;
        cand.leg3_row = t.row;
        cand.leg3_dir = t.dir;
        cand.leg3_pos = t.pos;
    }

    // Runs find_third_legs for the second leg (dir2, pos2, row2) and stores each third leg it finds.
    void store_third_legs(int& c, int dir2, int row2, int pos2) {
        // find_third_legs overwrites hit_count_, and each scan that calls this method sets its own
        // count when it finishes.
        clear_third_legs();
        find_third_legs(dir2, row2, pos2);
        for (int t = 1; t <= hit_count_; ++t) store_candidate(c, row2, dir2, pos2, &third_legs_[at(t)]);
    }

    // Scans second legs in the search direction from each position strictly between departure and
    // destination. A second row that reaches the destination inside the arrival window and keeps
    // the connection time becomes a one-connection candidate. Separately, when two connections are
    // allowed, each row that keeps the connection time is searched for third legs, even when it
    // reaches the destination itself.
    void search_by_airport(int first_row) {
        const int D = search_dir_;
        hit_count_ = 0;
        int c = 0;
        for (int m = dep_pos_ + 1; m <= arr_pos_ - 1; ++m) {
            if (ri(D, dep_pos_, first_row) == 0 || ri(D, m, first_row) == 0) continue;
            int skip = 1, st = 0, a = 0;
            leg_times(D, m, first_row, skip, st, a);
            // a is the first row's arrival as read at position m.
            const int latest = latest_departure(a);
            for (int r = 1; r <= route_count(D); ++r) {
                if (r == first_row) continue;
                int service = 1, d = 0, e = 0;
                leg_times(D, m, r, service, d, e);
                // The second departure must fall between that arrival and max_wait minutes later.
                if (service == 0 || d < a || d > latest) continue;
                if (ri(D, m, r) != 0 && ri(D, arr_pos_, r) != 0 && in_arr_window(e)) {
                    int ok = 1;
                    check_connection_time(D, dep_pos_, first_row, D, m, r, ok);
                    if (ok == 1) store_candidate(c, r, D, m, nullptr);
                }
                int ok = 1;
                check_connection_time(D, dep_pos_, first_row, D, m, r, ok);
                if (ok == 1 && c_.connection_count == 2) store_third_legs(c, D, r, m);
            }
        }
        hit_count_ = c;
    }

    // Finds third legs that leave the second leg's row at a later position, depart within the
    // wait, reach the destination inside the arrival window and keep the connection time.
    void find_third_legs(int dir, int second_row, int pos) {
        // This is the destination's position in the direction of the legs being matched.
        const int a_pos = dir != search_dir_ ? n() - arr_pos_ + 1 : arr_pos_;
        hit_count_ = 0;
        int c = 0;
        for (int m = pos + 1; m <= a_pos - 1; ++m) {
            if (ri(dir, pos, second_row) == 0 || ri(dir, m, second_row) == 0) continue;
            int skip = 1, st = 0, a = 0;
            leg_times(dir, m, second_row, skip, st, a);
            const int latest = latest_departure(a);
            for (int r = 1; r <= route_count(dir); ++r) {
                if (r == second_row) continue;
                int service = 1, d = 0, e = 0;
                leg_times(dir, m, r, service, d, e);
                if (service == 0 || d < a || d > latest) continue;
                if (ri(dir, m, r) == 0 || ri(dir, a_pos, r) == 0 || !in_arr_window(e)) continue;
                int ok = 1;
                check_connection_time(dir, pos, second_row, dir, m, r, ok);
                if (ok == 0) continue;
                c += 1;
                slot(third_legs_, c) = ThirdLeg{r, dir, m};
            }
        }
        hit_count_ = c;
    }

    // The first leg runs in the search direction to a position m, up to n minus 1, that may lie
    // past the destination. The second leg runs back in direction R from m's mirror. m2 < a2 holds
    // exactly when m lies beyond the destination, and only then is a second leg that serves both
    // positions a direct return; any other row is searched for third legs when two connections are
    // allowed. Example: four airports, departure 1, destination 2, m = 3 give m2 = 2 and a2 = 3.
    void past_destination_and_back(int first_row) {
        const int D = search_dir_;
        const int R = leg_dir_;
        hit_count_ = 0;
        int c = 0;
        for (int m = dep_pos_ + 1; m <= n() - 1; ++m) {
            if (ri(D, dep_pos_, first_row) == 0 || ri(D, m, first_row) == 0) continue;
            int skip = 1, st = 0, a = 0;
            leg_times(D, dep_pos_, first_row, skip, st, a);
            const int latest = latest_departure(a);
            for (int r = 1; r <= route_count(R); ++r) {
                const int m2 = n() - m + 1;
                const int a2 = n() - arr_pos_ + 1;
                int service = 1, d = 0, e = 0;
                leg_times(R, m2, r, service, d, e);
                if (service == 0 || d < a || d > latest) continue;
                int ok = 1;
                if (ri(R, m2, r) != 0 && ri(R, a2, r) != 0 && m2 < a2) {
                    if (!in_arr_window(e)) continue;
                    check_connection_time(D, dep_pos_, first_row, R, m2, r, ok);
                    if (ok == 1) store_candidate(c, r, R, m2, nullptr);
                } else {
                    check_connection_time(D, dep_pos_, first_row, R, m2, r, ok);
                    if (ok == 1 && c_.connection_count == 2) store_third_legs(c, R, r, m2);
                }
            }
        }
        hit_count_ = c;
    }

    // This is the phase 2 counterpart. The first leg runs away in direction R from p to m2, and
    // the second leg runs in the search direction from m, the mirror of m2. A second row serving
    // the destination after m becomes a one-connection candidate. Any other row is searched for
    // third legs when two connections are allowed.
    void away_and_forward(int first_row) {
        const int R = leg_dir_;
        const int D = search_dir_;
        const int p = n() - dep_pos_ + 1;
        hit_count_ = 0;
        int c = 0;
        for (int m2 = p + 1; m2 <= n() - 1; ++m2) {
            if (ri(R, p, first_row) == 0 || ri(R, m2, first_row) == 0) continue;
            int skip = 1, st = 0, a = 0;
            leg_times(R, p, first_row, skip, st, a);
            const int latest = latest_departure(a);
            const int m = n() - m2 + 1;
            for (int r = 1; r <= route_count(D); ++r) {
                int service = 1, d = 0, e = 0;
                leg_times(D, m, r, service, d, e);
                if (service == 0 || d < a || d > latest) continue;
                int ok = 1;
                if (ri(D, m, r) != 0 && ri(D, arr_pos_, r) != 0 && m < arr_pos_) {
                    if (!in_arr_window(e)) continue;
                    check_connection_time(R, p, first_row, D, m, r, ok);
                    if (ok == 1) store_candidate(c, r, D, m, nullptr);
                } else {
                    check_connection_time(R, p, first_row, D, m, r, ok);
                    if (ok == 1 && c_.connection_count == 2) store_third_legs(c, D, r, m);
                }
            }
        }
        hit_count_ = c;
    }

    void sort_found() {
        auto& t = found_;
        // The fare order without fares: every itinerary unpriced, so by journey time, then as found.
        if (c_.result_order == ResultOrder::fare) {
            std::stable_sort(
                t.begin() + 1, t.begin() + 1 + hit_count_,
                [](const RouteResult& a, const RouteResult& b) { return a.sort_key < b.sort_key; });
            return;
        }
        // Exchange by exchange while that takes no time; beyond, the common sort, which its own test
        // holds to the exchanges one by one.
        if (hit_count_ <= 3000) {
            // Swaps only on a strictly smaller key, so equal keys end in the order these exchanges
            // leave rather than as found. Example: keys 2a, 2b, 1 end as 1, 2b, 2a.
            for (int i = 1; i <= hit_count_ - 1; ++i)
                for (int j = i + 1; j <= hit_count_; ++j)
                    if (t[at(j)].sort_key < t[at(i)].sort_key) std::swap(t[at(i)], t[at(j)]);
            return;
        }
        // items holds 1-based slot numbers in the order exchange_sort leaves them. They rebuild
        // the table, again with slot 0 unused.
        std::vector<std::int32_t> keys, items;
        for (int i = 1; i <= hit_count_; ++i) {
            keys.push_back(t[at(i)].sort_key);
            items.push_back(i);
        }
        exchange_sort(keys, items);
        std::vector<RouteResult> sorted{1};
        for (const std::int32_t i : items) sorted.push_back(t[at(i)]);
        t = std::move(sorted);
    }

    // With one result per first flight, the first itinerary of each first flight (number and
    // company text) in the sorted order stays.
    void keep_first_per_first_flight() {
        if (!c_.one_result_per_flight) return;
        const auto k = static_cast<std::size_t>(search_edition_);
        // Each first flight is keyed on its number and its raw company text, looked up linearly
        // among the flights already seen.
        std::vector<std::pair<int, std::string>> seen;
        std::vector<RouteResult> kept{1};
        for (int i = 1; i <= hit_count_; ++i) {
            const RouteResult& r = found_[at(i)];
            const auto f = static_cast<std::size_t>(ri(r.legs[0].dir, r.legs[0].pos, r.legs[0].row));
            std::pair<int, std::string> first{tt_.flight_number[k][f], tt_.flight_company[k][f]};
            if (std::find(seen.begin(), seen.end(), first) != seen.end()) continue;
            seen.push_back(std::move(first));
            kept.push_back(r);
        }
        found_ = std::move(kept);
        // hit_count_ now counts only the kept itineraries, so run reports this as found_count.
        hit_count_ = static_cast<int>(found_.size()) - 1;
    }
};

}  // namespace

// A fresh object per call, so no search state carries from one search to the next.
RouteResults search_routes_exhaustively(const Timetable& tt, const SearchConditions& cond,
                                        Progress* progress) {
    return ExhaustiveSearch(tt, cond, progress).run();
}

}  // namespace quorvel::oracle
