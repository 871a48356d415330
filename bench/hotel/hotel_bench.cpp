// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the hotel directory, and a free-keyword search followed by the sort by each key.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "common/file_io.hpp"
#include "common/sjis.hpp"
#include "datatools/hotel_source.hpp"
#include "hotel/hotel_reader.hpp"
#include "hotel/hotel_search.hpp"
#include "synthetic_hotels.hpp"

namespace {

using namespace quorvel;
using bench::files;
using bench::full_data;

// `BM_SearchSort` uses its second argument, 0 to 6, as an index into this array.
const HotelSortKey sort_keys[] = {HotelSortKey::prefecture, HotelSortKey::airport, HotelSortKey::district,
                                  HotelSortKey::name,       HotelSortKey::phone,   HotelSortKey::rooms,
                                  HotelSortKey::price};

void load(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        // Allocating the empty `HotelData` is left out of the timing. Only `load_hotel_data`
        // itself is measured.
        state.PauseTiming();
        auto data = std::make_unique<HotelData>();
        state.ResumeTiming();
        const auto report = load_hotel_data(as_bytes(file), *data);
        benchmark::DoNotOptimize(report);
        state.PauseTiming();
        // The load report is checked with the timer paused. A file that does not load cleanly
        // marks the run as an error.
        if (!report.clean()) state.SkipWithError("the file does not load cleanly");
        data.reset();
        state.ResumeTiming();
    }
}

void BM_LoadSample(benchmark::State& state) { load(state, files().sample); }
void BM_Load15000(benchmark::State& state) { load(state, files().full); }

// Free keyword "駅" matches nearly every hotel: the search stops at hotel_limit.
void BM_SearchSort(benchmark::State& state) {
    const HotelData& d = full_data();
    const HotelSortKey key = sort_keys[state.range(1)];
    HotelSearchState s;
    std::string keyword = "駅";
    // The key is checked once, before the loop. Every iteration then searches with the same
    // prepared state.
    check_search_key(d, s, HotelSearchKind::keyword, keyword);
    for (auto _ : state) {
        // `range(0)` is the hit limit, 500 or 9999. Both the search and the sort that follows are
        // timed.
        HotelHits hits = search_hotels(d, s, static_cast<int>(state.range(0)));
        sort_hotel_hits(d, hits.hotel_hit_list, key);
        benchmark::DoNotOptimize(hits.hotel_hit_list.data());
    }
    state.SetLabel(std::string(hotel_sort_key_name(key)));
}

}  // namespace

BENCHMARK(BM_LoadSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load15000)->Unit(benchmark::kMillisecond);
// Two limits times seven sort keys gives 14 cases.
BENCHMARK(BM_SearchSort)->Unit(benchmark::kMillisecond)->ArgsProduct({{500, 9999}, {0, 1, 2, 3, 4, 5, 6}});

BENCHMARK_MAIN();
