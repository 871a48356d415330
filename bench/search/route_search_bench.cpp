// SPDX-License-Identifier: GPL-3.0-or-later
// Date validation + route search + sort for every airport pair of the sample timetable, with two
// connections, the full windows and a 240-minute wait: the exhaustive search and the indexed engine.
// Each benchmark case walks all pairs once per iteration and keeps every pair's time; the
// distribution over pairs (median of each pair's samples) is reported as counters and, at the end,
// as a table with the ratio between the two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "search/date_validation.hpp"
#include "search/random_timetable.hpp"
#include "search/route_search.hpp"
#include "search/route_search_oracle.hpp"
#include "timetable/timetable_reader.hpp"

namespace {

using namespace quorvel;

// `source` describes where the timetable came from, and `main` prints it. `date` is the travel day
// used for every pair.
struct Fixture {
    std::unique_ptr<Timetable> tt;
    std::string source;
    DateValidation validation;
    DayNumber date = 0;
};

Fixture& fixture() {
    // Built once per process. `main` calls it before the benchmarks run, so the timetable line is
    // printed first.
    static Fixture f = [] {
        Fixture x;
        const std::filesystem::path sample = std::filesystem::path(QUORVEL_BIN_DIR) / data_file_name;
        if (auto loaded = load_timetable_file(sample); loaded.ok()) {
            x.tt = std::move(loaded.value());
            x.source = sample.string();
        } else {
            // Until the sample data is built: a generated network of about the same size.
            std::mt19937 rng(2004);
            testing::NetworkShape shape;
            shape.airports = 60;
            shape.flights = 1800;
            shape.hubs = 6;
            shape.hub_share = 85;
            shape.no_service_share = 5;
            x.tt = testing::random_timetable(rng, shape);
            x.source = "generated: 60 airports, 1800 flights";
        }
        // Searches run seven days before the day held in `edition_valid_to[1]`.
        x.date = x.tt->edition_valid_to[1] - 7;
        return x;
    }();
    return f;
}

// Airport numbers start at 1, matching the loops in `walk_all_pairs`. Departure windows are
// 05:00-23:59 and arrival windows 06:00-23:59, in hhmm.
SearchConditions pair_conditions(const Timetable& tt, int from, int to, DayNumber date) {
    SearchConditions c;
    c.from_airport = tt.airport_name[from];
    c.to_airport = tt.airport_name[to];
    c.departure_from = 500;
    c.departure_to = 2359;
    c.arrival_from = 600;
    c.arrival_to = 2359;
    c.max_wait = 240;
    c.connection_count = 2;
    c.result_order = ResultOrder::duration;
    c.travel_date = date;
    c.travel_weekday = weekday(date);
    return c;
}

// Summarises one benchmark: statistics over each pair's median time, plus the mean result count
// across all searches.
struct Distribution {
    double median_us = 0, p90_us = 0, max_us = 0;
    std::size_t pairs = 0;
    double results_mean = 0;
    std::string slowest;  // the slowest pairs with their result counts
};

// Keyed by benchmark name. `walk_all_pairs` writes an entry when it finishes, and `main` reads the
// map after all benchmarks have run. A later run under the same name replaces the earlier entry.
std::map<std::string, Distribution>& summary() {
    static std::map<std::string, Distribution> s;
    return s;
}

// `Search` is any callable taking a timetable and conditions and returning `RouteResults`, so both
// engines are timed through the same loop.
template <class Search>
void walk_all_pairs(benchmark::State& state, const std::string& name, Search search) {
    Fixture& f = fixture();
    Timetable& tt = *f.tt;
    const int n = tt.airport_count;
    // A flat n×n table indexed (from−1)·n+(to−1). With n = 60, the pair 2→5 sits at 1·60+4 = 64.
    // Diagonal cells are never filled.
    std::vector<std::vector<double>> samples(static_cast<std::size_t>(n * n));
    std::vector<int> counts(static_cast<std::size_t>(n * n));
    long long results = 0, searches = 0;
    for (auto _ : state) {
        for (int from = 1; from <= n; ++from) {
            for (int to = 1; to <= n; ++to) {
                if (from == to) continue;
                const SearchConditions c = pair_conditions(tt, from, to, f.date);
                // The clock spans validation and search. Building the conditions is left out.
                const auto t0 = std::chrono::steady_clock::now();
                // Validation treats "today" as ten days before the travel date.
                validate_for_date(tt, f.validation, c, f.date - 10);
                const RouteResults r = search(tt, c);
                const auto t1 = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(r.result_count);
                results += r.result_count;
                // Only the last iteration's found count is kept for each pair.
                counts[(from - 1) * n + (to - 1)] = r.found_count;
                ++searches;
                samples[(from - 1) * n + (to - 1)].push_back(
                    std::chrono::duration<double, std::micro>(t1 - t0).count());
            }
        }
    }
    std::vector<double> per_pair;
    std::vector<std::pair<double, std::size_t>> ranked;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        auto& s = samples[i];
        // This skips the from == to cells, which have no samples.
        if (s.empty()) continue;
        std::sort(s.begin(), s.end());
        // Each pair's median is the upper middle sample for an even count. For example, with 4
        // samples it is index 2.
        per_pair.push_back(s[s.size() / 2]);
        ranked.emplace_back(s[s.size() / 2], i);
    }
    std::sort(per_pair.begin(), per_pair.end());
    // Sorting through reverse iterators leaves `ranked` in descending order, slowest pair first.
    std::sort(ranked.rbegin(), ranked.rend());
    Distribution d;
    for (std::size_t i = 0; i < ranked.size() && i < 3; ++i) {
        const std::size_t at = ranked[i].second;
        // The flat index is decoded back into airports: `at / n + 1` is the origin and `at % n +
        // 1` is the destination. With n = 60, index 64 gives 2 → 5.
        d.slowest += "  " + tt.airport_name[at / static_cast<std::size_t>(n) + 1] + " -> " +
                     tt.airport_name[at % static_cast<std::size_t>(n) + 1] + ": " +
                     std::to_string(static_cast<int>(ranked[i].first)) + " us, " +
                     std::to_string(counts[at]) + " found\n";
    }
    d.pairs = per_pair.size();
    if (!per_pair.empty()) {
        d.median_us = per_pair[per_pair.size() / 2];
        // The p90 index is `size*9/10`, clamped to the last element. For 3,540 pairs (60·59) that
        // is index 3,186. For a single pair it is index 0.
        d.p90_us = per_pair[std::min(per_pair.size() - 1, per_pair.size() * 9 / 10)];
        d.max_us = per_pair.back();
    }
    // Unlike `counts`, this mean covers every search of every iteration.
    d.results_mean = searches > 0 ? static_cast<double>(results) / static_cast<double>(searches) : 0;
    summary()[name] = d;
    state.counters["pairs"] = static_cast<double>(d.pairs);
    state.counters["median_us"] = d.median_us;
    state.counters["p90_us"] = d.p90_us;
    state.counters["max_us"] = d.max_us;
    state.counters["results_per_pair"] = d.results_mean;
}

void BM_AllPairs_Exhaustive(benchmark::State& state) {
    walk_all_pairs(state, "exhaustive", [](const Timetable& tt, const SearchConditions& c) {
        return oracle::search_routes_exhaustively(tt, c);
    });
}
void BM_AllPairs_Engine(benchmark::State& state) {
    walk_all_pairs(state, "engine",
                   [](const Timetable& tt, const SearchConditions& c) { return search_routes(tt, c); });
}

// The exhaustive search is fixed at three walks over all pairs. The engine repeats until at least
// 2 seconds have been spent.
BENCHMARK(BM_AllPairs_Exhaustive)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AllPairs_Engine)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Unknown flags end the program with status 1 before any timetable is loaded.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("timetable: %s\n", fixture().source.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& s = summary();
    std::printf("\nper airport pair (validation + search + sort), microseconds:\n");
    std::printf("%-8s %6s %10s %10s %10s %10s\n", "engine", "pairs", "median", "p90", "max", "results");
    for (const auto& [name, d] : s)
        std::printf("%-8s %6zu %10.1f %10.1f %10.1f %10.1f\n", name.c_str(), d.pairs, d.median_us, d.p90_us,
                    d.max_us, d.results_mean);
    for (const auto& [name, d] : s) std::printf("slowest pairs, %s:\n%s", name.c_str(), d.slowest.c_str());
    // The ratio line is printed only when both benchmarks have run and the engine's median is
    // above zero, since that median is a divisor.
    if (s.count("exhaustive") != 0 && s.count("engine") != 0 && s.at("engine").median_us > 0) {
        const Distribution& l = s.at("exhaustive");
        const Distribution& e = s.at("engine");
        std::printf("exhaustive / engine: median %.1fx, p90 %.1fx, max %.1fx\n", l.median_us / e.median_us,
                    l.p90_us / e.p90_us, l.max_us / e.max_us);
    }
    return 0;
}
