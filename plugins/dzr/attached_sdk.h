// The attribution SDK, for one call with the calling thread attached to Java.
#pragma once

#include <functional>

#include "engine/services/attribution.h"
#include "framework/kernel/threading/kq_android_jni_utils.h"

namespace DODuzuvozav::Plugin::DZR {

using Sdk = AttributionService;

// `CallSdk(&Sdk::SetEnabled, true)`
template <class Operation, class... Args>
auto CallSdk(Operation operation, const Args&... args) {
  return KQAndroidJniUtils::RunInJNIAttached(
      [&] { return std::invoke(operation, Sdk::Instance(), args...); });
}

}  // namespace DODuzuvozav::Plugin::DZR
