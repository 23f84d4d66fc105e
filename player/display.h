// What the player does with the picture: shows it in the window, and saves the last one.
#pragma once

#include <memory>
#include <string>

#include "engine/render/window.h"

namespace Player {

// Null, after a warning, where there is no display.
std::unique_ptr<Engine::Window> OpenWindow();

// As a PNG file of the size of the device's screen.
void SaveScreenshot(const std::string& path);

}  // namespace Player
