// The editor's switch that simulates a safe area. The player takes its safe area from the device.
#pragma once

#include "framework/kernel/framework.h"

namespace DODuzuvozav::AdaptiverSettings {

inline bool SimulateSafeAreaInEditor() { return false; }
inline void SetSimulateSafeAreaInEditor(bool) {}

}  // namespace DODuzuvozav::AdaptiverSettings
