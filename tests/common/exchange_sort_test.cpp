// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/exchange_sort.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <random>
#include <string>
#include <utility>

namespace quorvel {
namespace {

// The exchange sort one exchange at a time: every later smaller key is swapped in at once.
void exchange_by_exchange(std::vector<std::int32_t>& keys, std::vector<std::int32_t>& items) {
    // Only the shorter of the two lengths is sorted, and the extra entries stay where they are.
    // The test OnlyTheCommonLengthIsSorted depends on this.
    const std::size_t n = std::min(keys.size(), items.size());
    // Each swap fills position i with a smaller key at once, so i ends up holding the minimum.
    // Equal keys are never swapped directly, but other swaps still reorder them. For example, keys
    // 3,2,2,1 with items A,B,C,D end as 1,2,2,3 with items D,C,B,A, where C now comes before B.
    // For this reason a stable sort does not give the same result.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (keys[j] < keys[i]) {
                std::swap(keys[i], keys[j]);
                std::swap(items[i], items[j]);
            }
}

// Runs both sorts on a copy and compares every entry; the items are shuffled labels so that a
// result which only happens to match position numbers cannot pass.
void expect_same_as_exchange_by_exchange(std::vector<std::int32_t> keys, std::mt19937& rng,
                                         const std::string& what) {
    // The labels start at 1000 and are shuffled, so an item matches its position number only by
    // chance.
    std::vector<std::int32_t> items(keys.size());
    std::iota(items.begin(), items.end(), 1000);
    std::shuffle(items.begin(), items.end(), rng);
    // Both sorts get copies of the same input, so the comparison is between like and like.
    auto fast_keys = keys, fast_items = items;
    exchange_by_exchange(keys, items);
    exchange_sort(fast_keys, fast_items);
    ASSERT_EQ(fast_keys, keys) << what;
    ASSERT_EQ(fast_items, items) << what;
}

// Draws n keys uniformly from 0 to distinct-1. With distinct 1, every key is equal.
std::vector<std::int32_t> random_keys(std::size_t n, int distinct, std::mt19937& rng) {
    std::uniform_int_distribution<int> pick(0, distinct - 1);
    std::vector<std::int32_t> keys(n);
    for (auto& k : keys) k = pick(rng);
    return keys;
}

// Dense ranks of a list of text pairs, the way the hotel list is ranked before its exchange sort.
std::vector<std::int32_t> dense_ranks(const std::vector<std::pair<std::string, std::string>>& texts) {
    // The indices are sorted by the pair, comparing the first text and then the second. Equal
    // pairs share a rank, and the rank goes up by one at each new pair. For example,
    // (b,""),(a,""),(b,"") get ranks 1,0,1.
    const std::size_t n = texts.size();
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return texts[a] < texts[b]; });
    std::vector<std::int32_t> ranks(n);
    std::int32_t rank = 0;
    for (std::size_t r = 0; r < n; ++r) {
        // Because order is already sorted, "less than" here means "different", and only a change
        // bumps the rank.
        if (r > 0 && texts[order[r - 1]] < texts[order[r]]) ++rank;
        ranks[order[r]] = rank;
    }
    return ranks;
}

// Zero-fills on the left up to width, and returns a longer value whole. For example, padded(7,3)
// is "007".
std::string padded(long long value, int width) {
    std::string s = std::to_string(value);
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(s.size()))), '0') + s;
}

// Shape 0 is random, shape 1 is ascending and shape 2 is descending. The sizes 0 and 1 cover the
// cases with no work to do, distinct 1 makes every key a tie, and 100000 makes ties rare.
TEST(ExchangeSort, SameOrderAsTheLiteralExchangesAmongEqualKeys) {
    std::mt19937 rng(7);
    for (const std::size_t n : {0u, 1u, 2u, 3u, 17u, 100u, 700u, 2500u}) {
        for (const int distinct : {1, 2, 3, 50, 100000}) {
            for (int shape = 0; shape < 3; ++shape) {
                auto keys = random_keys(n, distinct, rng);
                if (shape == 1) std::sort(keys.begin(), keys.end());
                if (shape == 2) std::sort(keys.rbegin(), keys.rend());
                expect_same_as_exchange_by_exchange(keys, rng,
                                                    "n " + std::to_string(n) + " distinct " +
                                                        std::to_string(distinct) + " shape " +
                                                        std::to_string(shape));
            }
        }
    }
}

TEST(ExchangeSort, EveryOrderOfSmallInputsWithTies) {
    // All orders of a few multisets, where a wrong rule for equal keys shows up soonest.
    std::mt19937 rng(11);
    for (std::vector<std::int32_t> keys :
         {std::vector<std::int32_t>{0, 0, 1, 1, 2, 2, 3}, std::vector<std::int32_t>{0, 1, 1, 1, 2, 2, 2, 2},
          std::vector<std::int32_t>{5, 5, 5, 1, 1, 9, 9, 3}}) {
        // next_permutation only visits orders greater than the one it starts from, so starting
        // sorted covers every distinct order. That is 630, 280 and 1680 orders for the three
        // multisets.
        std::sort(keys.begin(), keys.end());
        do {
            // The shared generator gives each permutation a new shuffle of the items.
            expect_same_as_exchange_by_exchange(keys, rng, "small multiset");
        } while (std::next_permutation(keys.begin(), keys.end()));
    }
}

TEST(ExchangeSort, ShapesFarFromSortedWithManyTies) {
    std::mt19937 rng(23);
    for (const std::size_t n : {64u, 500u, 1999u, 3000u}) {
        for (const int distinct : {2, 7, 40, 300, 5000}) {
            const std::string at = " n " + std::to_string(n) + " distinct " + std::to_string(distinct);
            // Organ pipe: rising to the middle and falling again, and the other way round.
            auto keys = random_keys(n, distinct, rng);
            std::sort(keys.begin(), keys.end());
            std::vector<std::int32_t> pipe;
            // The even indices go up, then the odd indices come down, starting from the last odd
            // index: n-1 when n is even, n-2 when it is odd. The unsigned index wraps past zero to
            // a huge value, which ends the loop. For example, n 5 gives indices 0,2,4,3,1.
            for (std::size_t i = 0; i < n; i += 2) pipe.push_back(keys[i]);
            for (std::size_t i = n - 1 - (n % 2 == 0 ? 0 : 1); i < n; i -= 2) pipe.push_back(keys[i]);
            expect_same_as_exchange_by_exchange(pipe, rng, "organ pipe" + at);
            std::vector<std::int32_t> valley(pipe.size());
            // The keys are never negative, so negating them cannot overflow. It turns the peak
            // into a valley.
            std::transform(pipe.begin(), pipe.end(), valley.begin(), [](std::int32_t k) { return -k; });
            expect_same_as_exchange_by_exchange(valley, rng, "valley" + at);
            // Falling saw teeth and a nearly sorted list with a few far moves.
            std::vector<std::int32_t> saw(n);
            // The modulus is capped at 97, and the keys fall in repeating runs. For example, n 5
            // with modulus 3 gives 2,1,0,2,1.
            for (std::size_t i = 0; i < n; ++i)
                saw[i] = static_cast<std::int32_t>((n - i) %
                                                   static_cast<std::size_t>(std::min<int>(distinct, 97)));
            expect_same_as_exchange_by_exchange(saw, rng, "saw" + at);
            auto nearly = keys;
            std::uniform_int_distribution<std::size_t> where(0, n - 1);
            // Five random swaps. A swap that picks the same index twice changes nothing.
            for (int s = 0; s < 5; ++s) std::swap(nearly[where(rng)], nearly[where(rng)]);
            expect_same_as_exchange_by_exchange(nearly, rng, "nearly sorted" + at);
            // Sorted blocks laid out from the highest block down, as a list gathered region by region.
            auto blocks = keys;
            // Each block is reversed, then the whole list is reversed. The blocks end up in
            // falling order, but each one is ascending inside. For example, 1..6 in blocks of 2
            // becomes 5,6,3,4,1,2.
            const std::size_t block = std::max<std::size_t>(1, n / 9);
            for (std::size_t b = 0; b < n; b += block)
                std::reverse(blocks.begin() + static_cast<std::ptrdiff_t>(b),
                             blocks.begin() + static_cast<std::ptrdiff_t>(std::min(n, b + block)));
            std::reverse(blocks.begin(), blocks.end());
            expect_same_as_exchange_by_exchange(blocks, rng, "falling blocks" + at);
        }
    }
}

TEST(ExchangeSort, KeysAtTheEndsOfTheRange) {
    std::mt19937 rng(31);
    // Keys at both ends of the int32 range would expose a comparison that overflows, such as one
    // made by subtracting keys.
    const std::vector<std::int32_t> values = {INT32_MIN, INT32_MIN + 1, -1, 0, 1, INT32_MAX - 1, INT32_MAX};
    std::uniform_int_distribution<std::size_t> pick(0, values.size() - 1);
    for (const std::size_t n : {5u, 60u, 900u}) {
        std::vector<std::int32_t> keys(n);
        for (auto& k : keys) k = values[pick(rng)];
        expect_same_as_exchange_by_exchange(keys, rng, "extreme keys n " + std::to_string(n));
    }
}

TEST(ExchangeSort, RanksMadeLikeTheHotelList) {
    // Hotel lists come in hotel-number order, which follows prefecture and district; the sort keys
    // are location numbers, names, telephone numbers, room counts and prices with many shared values
    // and placeholders for missing ones, turned into dense ranks.
    std::mt19937 rng(43);
    // Prefecture rises with the index, so the input is already grouped. Airport 0, rooms -1, price
    // 0 and an empty telephone stand for a missing value, each for roughly a tenth to three tenths
    // of the entries. The names take only 60 values, so ties are common.
    for (const std::size_t n : {500u, 1500u, 3000u}) {
        std::vector<long long> pref(n), airport(n), district(n), rooms(n), price(n);
        std::vector<std::string> name(n), tel(n);
        std::uniform_int_distribution<int> small(0, 9), room(5, 400), yen(40, 200), letter(0, 25);
        for (std::size_t i = 0; i < n; ++i) {
            pref[i] = static_cast<long long>(i * 47 / n) + 1;
            airport[i] = small(rng) < 3 ? 0 : pref[i] / 3 + small(rng) % 2;
            district[i] = static_cast<long long>(i * 600 / n) % 1999;
            rooms[i] = small(rng) == 0 ? -1 : room(rng);
            price[i] = small(rng) < 2 ? 0 : yen(rng) * 50;
            name[i] = std::string(1, static_cast<char>('A' + letter(rng) % 6)) + std::to_string(small(rng));
            tel[i] =
                small(rng) == 0 ? std::string() : "0" + std::to_string(pref[i]) + padded(small(rng) * 37, 4);
        }
        for (int which = 0; which < 7; ++which) {
            std::vector<std::pair<std::string, std::string>> texts(n);
            for (std::size_t i = 0; i < n; ++i) {
                // Prefecture, airport and district are packed into one number and zero-padded to
                // 11 digits, so text order is the same as numeric order.
                const std::string location = padded((pref[i] * 100 + airport[i]) * 2000 + district[i], 11);
                // There are seven keys: three location orders that break ties by name, the name
                // alone, the telephone, the room count and the price. A missing value becomes all
                // nines so that it sorts last, and room count and price break ties by location.
                switch (which) {
                    case 0:
                        texts[i] = {location, name[i]};
                        break;
                    case 1:
                        texts[i] = {padded((airport[i] * 50 + pref[i]) * 2000 + district[i], 11), name[i]};
                        break;
                    case 2:
                        texts[i] = {padded((district[i] * 50 + pref[i]) * 100 + airport[i], 11), name[i]};
                        break;
                    case 3:
                        texts[i] = {name[i], std::string()};
                        break;
                    case 4:
                        texts[i] = {tel[i].empty() ? "9999999999999" : tel[i], std::string()};
                        break;
                    case 5:
                        texts[i] = {rooms[i] < 0 ? "99999" : padded(rooms[i], 5), location};
                        break;
                    default:
                        texts[i] = {price[i] == 0 ? "999999" : padded(price[i], 6), location};
                        break;
                }
            }
            expect_same_as_exchange_by_exchange(
                dense_ranks(texts), rng,
                "hotel-like key " + std::to_string(which) + " n " + std::to_string(n));
        }
    }
}

// There are 300 keys but only 250 items, so both sorts must reorder the first 250 and leave keys
// 250 to 299 in place.
TEST(ExchangeSort, OnlyTheCommonLengthIsSorted) {
    std::mt19937 rng(53);
    auto keys = random_keys(300, 20, rng);
    std::vector<std::int32_t> items(250);
    std::iota(items.begin(), items.end(), 0);
    auto fast_keys = keys, fast_items = items;
    exchange_by_exchange(keys, items);
    exchange_sort(fast_keys, fast_items);
    EXPECT_EQ(fast_keys, keys);
    EXPECT_EQ(fast_items, items);
}

}  // namespace
}  // namespace quorvel
