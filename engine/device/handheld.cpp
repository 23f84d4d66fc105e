/*
 * Keeps the copied text and a running count of vibrations in process-wide variables without a
 * lock.
 */
#include "engine/device/handheld.h"

#include <utility>

namespace Engine::Handheld {
namespace {

[[clang::no_destroy]] std::string s_copyBuffer;
int s_vibrationCount = 0;

}  // namespace

// The reference follows later changes, so copy the text to keep it past the next `SetCopyBuffer`.
const std::string& CopyBuffer() { return s_copyBuffer; }

void SetCopyBuffer(std::string text) { s_copyBuffer = std::move(text); }

void Vibrate() { ++s_vibrationCount; }

int VibrationCount() { return s_vibrationCount; }

}  // namespace Engine::Handheld
