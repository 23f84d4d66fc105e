// The phone's copy buffer and vibration motor. On the desktop, neither reaches outside the process.
// Main thread only.
#pragma once

#include <string>

namespace Engine::Handheld {

const std::string& CopyBuffer();
void SetCopyBuffer(std::string text);

void Vibrate();
// How often the device has been asked to vibrate.
int VibrationCount();

}  // namespace Engine::Handheld
