// Time as milliseconds since the Unix epoch.
#pragma once

#include <chrono>
#include <cstdint>

#include "framework/kernel/framework.h"

namespace DODuzuvozav::KQTimeUtils {

// A clock reading, in no particular time zone.
using DateTime = std::chrono::local_time<std::chrono::microseconds>;

inline constexpr DateTime UnixEpoch{};

inline constexpr std::int64_t MS_OF_SECOND = 1000;
inline constexpr std::int64_t MS_OF_MINUTES = 60'000;
inline constexpr std::int64_t MS_OF_HOUR = 3'600'000;
inline constexpr std::int64_t MS_OF_DAY = 86'400'000;

// A time before the epoch is an error, unless `doNotThrow`.
std::int64_t DateTimeToUnixMs(DateTime dateTime, bool doNotThrow = false);
DateTime UnixMsToDateTime(std::int64_t unixMs);
std::int64_t CurrentUnixMs();

// Truncated toward zero.
std::int64_t MsOfSeconds(double seconds);
std::int64_t MsOfMinutes(double minutes);
std::int64_t MsOfHours(double hours);
std::int64_t MsOfDays(double days);

}  // namespace DODuzuvozav::KQTimeUtils
