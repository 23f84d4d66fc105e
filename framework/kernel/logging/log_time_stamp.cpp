#include "framework/kernel/logging/log_time_stamp.h"

#include <cstdlib>
#include <ctime>
#include <iterator>

#include <fmt/format.h>

namespace DODuzuvozav {
namespace {

using namespace std::chrono;

bool Take(std::string_view& text, std::string_view start) {
  if (!text.starts_with(start)) return false;
  text.remove_prefix(start.size());
  return true;
}

seconds LocalOffset(system_clock::time_point time) {
  const std::time_t moment = system_clock::to_time_t(time);
  std::tm local{};
  localtime_r(&moment, &local);
  return seconds(local.tm_gmtoff);
}

// Takes the pattern, and the brace that closes it, off `format`.
void AppendPattern(std::string& text, std::string_view& format, system_clock::time_point time) {
  const hh_mm_ss clock(floor<milliseconds>(time - floor<days>(time)));
  const auto append = [&text](long number, int digits) {
    fmt::format_to(std::back_inserter(text), "{:0{}}", number, digits);
  };
  while (!format.empty() && !Take(format, "}")) {
    if (Take(format, "HH")) {
      append(clock.hours().count(), 2);
    } else if (Take(format, "mm")) {
      append(clock.minutes().count(), 2);
    } else if (Take(format, "ss")) {
      append(clock.seconds().count(), 2);
    } else if (Take(format, "fff")) {
      append(clock.subseconds().count(), 3);
    } else if (Take(format, "zz")) {
      const seconds offset = LocalOffset(time);
      text += offset < 0s ? '-' : '+';
      append(duration_cast<hours>(abs(offset)).count(), 2);
    } else {
      if (format.size() > 1) Take(format, "\\");
      text += format.front();
      format.remove_prefix(1);
    }
  }
}

}  // namespace

void AppendTimeStamp(std::string& text, std::string_view format, system_clock::time_point time) {
  while (!format.empty()) {
    if (Take(format, "{0:")) {
      AppendPattern(text, format, time);
    } else {
      text += format.front();
      format.remove_prefix(1);
    }
  }
}

}  // namespace DODuzuvozav
