// The time stamp of a log line.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace DODuzuvozav {

// See `KQLogger::DateTimeFormat` for the format.
void AppendTimeStamp(std::string& text, std::string_view format,
                     std::chrono::system_clock::time_point time);

}  // namespace DODuzuvozav
