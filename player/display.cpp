/*
 * Draws the canvases into a window, or into a texture that is saved as a file.
 */
#include "player/display.h"

#include "engine/core/console.h"
#include "engine/device/files.h"
#include "engine/ui/canvas/canvas_walk.h"

namespace Player {

using namespace Engine;

std::unique_ptr<Window> OpenWindow() {
  try {
    return std::make_unique<Window>("kq-player", &DrawCanvases);
  } catch (const Error& error) {
    Console::Warn(fmt::format("kq-player: {}; playing headless", error.what()));
    return nullptr;
  }
}

void SaveScreenshot(const std::string& path) {
  // Draws afresh instead of reading the window, so it also works headless.
  DrawList list;
  DrawCanvases(list);
  Files::Write(path, PaintToTexture(list)->EncodeToPNG());
}

}  // namespace Player
