// A value with a lifetime.
#pragma once

#include <cstdint>

namespace DODuzuvozav {

template <class TData>
struct KQTimeLimitData {
  TData data{};
  std::int64_t createTime = 0;
  std::int64_t periodOfValidity = 0;
};

}  // namespace DODuzuvozav
