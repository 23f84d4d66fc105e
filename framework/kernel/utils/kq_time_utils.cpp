#include "framework/kernel/utils/kq_time_utils.h"

#include <cmath>

#include "engine/core/error.h"

namespace DODuzuvozav::KQTimeUtils {
namespace {

using namespace std::chrono;

std::int64_t Truncate(double ms) {
  if (!(std::abs(ms) < 0x1p63)) Raise(ErrorKind::Overflow, "{} ms do not fit in 64 bits", ms);
  return static_cast<std::int64_t>(ms);
}

}  // namespace

std::int64_t DateTimeToUnixMs(DateTime dateTime, bool doNotThrow) {
  if (dateTime < UnixEpoch && !doNotThrow) {
    Raise(ErrorKind::Argument, "DateTime value may not be before the epoch (dateTime)");
  }
  return duration_cast<milliseconds>(dateTime - UnixEpoch).count();
}

DateTime UnixMsToDateTime(std::int64_t unixMs) {
  constexpr auto Most = duration_cast<milliseconds>(DateTime::duration::max());
  const milliseconds span(unixMs);
  if (span > Most || span < -Most) Raise(ErrorKind::OutOfRange, "{} ms is no date", unixMs);
  return UnixEpoch + span;
}

std::int64_t CurrentUnixMs() {
  return DateTimeToUnixMs(UnixEpoch + floor<microseconds>(system_clock::now().time_since_epoch()));
}

std::int64_t MsOfSeconds(double seconds) { return Truncate(seconds * MS_OF_SECOND); }

std::int64_t MsOfMinutes(double minutes) { return Truncate(minutes * MS_OF_MINUTES); }

std::int64_t MsOfHours(double hours) { return Truncate(hours * MS_OF_HOUR); }

std::int64_t MsOfDays(double days) { return Truncate(days * MS_OF_DAY); }

}  // namespace DODuzuvozav::KQTimeUtils
