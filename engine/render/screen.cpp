/*
 * Reads the screen's size from the device profile on each call, and counts changes to the picture.
 */
#include "engine/render/screen.h"

#include "engine/device/device_profile.h"

namespace Engine {
namespace {

std::uint64_t s_revision = 1;

}  // namespace

Vector2 Screen::Size() { return Device::Profile().screen; }

Rect Screen::Area() { return Rect::FromCorners({}, Size()); }

void Screen::MarkChanged() { ++s_revision; }

std::uint64_t Screen::Revision() { return s_revision; }

}  // namespace Engine
