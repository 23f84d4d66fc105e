// The desktop window, which shows the device's screen scaled to fit and stands in for its touches
// and keys. Minimising it pauses the application, and closing it quits.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/painter.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

class Window {
 public:
  // `draw` fills the list with the picture. Raises an error when no window can be opened.
  Window(std::string title, std::function<void(DrawList&)> draw);

  // Before a frame, and while paused: hands what has happened to `Input` and `Application`.
  void Poll();
  // After a frame. Does nothing while the picture stays the same.
  void Present();

 private:
  struct Video {
    Video();
    ~Video();
  };

  void Handle(const SDL_Event& event);
  void HandleWindowChange(int change);
  void ServeKeyboard();
  Vector2 Size() const;
  Vector2 ToScreen(Vector2 windowPoint) const;

  Video _video;
  std::string _title;
  std::function<void(DrawList&)> _draw;
  std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window;
  Painter _painter;
  DrawList _list;
  std::optional<std::pair<std::uint64_t, std::uint64_t>> _shownRevisions;
};

}  // namespace Engine
