// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "common/day_number.hpp"

namespace quorvel {

// Seconds since 1970-01-01 00:00 UTC, as time stamps in files count them.
using UtcSeconds = std::int64_t;

// The day number of 1970-01-01, and the first second of a day's midnight in UTC.
inline constexpr DayNumber unix_epoch_day = 25569;
constexpr UtcSeconds utc_midnight(DayNumber day) { return UtcSeconds{day - unix_epoch_day} * 86400; }

// What the program believes is today. Tests and the command-line tool replace it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual DayNumber today() const = 0;
    // The present moment, for the time stamps of written files.
    virtual UtcSeconds now() const = 0;
};

class SystemClock final : public Clock {
  public:
    DayNumber today() const override;
    UtcSeconds now() const override;
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(DayNumber day) : day_(day) {}
    DayNumber today() const override { return day_; }
    // Midnight UTC of its day, so that what a test writes does not change with the hour.
    UtcSeconds now() const override { return utc_midnight(day_); }
    void set(DayNumber day) { day_ = day; }

  private:
    DayNumber day_;
};

}  // namespace quorvel
