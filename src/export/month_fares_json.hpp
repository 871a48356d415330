// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "fares/month_fares.hpp"

namespace quorvel {

// One JSON document of a month of lowest fares: {"days": [{"date", "found", "lowest"}, ...]}, with
// null for what a day lacks (both numbers before today, the fare when nothing found is priced).
std::string month_fares_json(const std::vector<DayFare>& days);

}  // namespace quorvel
