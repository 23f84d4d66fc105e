/*
 * Runs a desktop window through SDL. `Poll` turns SDL's events into input and application calls,
 * with positions converted from window to screen. `Present` asks `_draw` for a new list and paints
 * it, but only if the revisions differ from those in `_shownRevisions`. Painting and input both
 * place the picture with `FitScreen`, so a touch lands on what is seen there.
 */
#include "engine/render/window.h"

#include <algorithm>

#include <SDL.h>

#include "engine/device/application.h"
#include "engine/input/input.h"
#include "engine/input/on_screen_keyboard.h"
#include "engine/render/screen.h"

namespace Engine {
namespace {

using Kind = PointerChange::Kind;

constexpr float DesktopShare = 0.9f;

// Several codes may give one key, and a code that isn't listed is ignored.
constexpr std::pair<SDL_Keycode, Key> Keys[] = {
    {SDLK_ESCAPE, Key::Escape},       {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Return},       {SDLK_KP_ENTER, Key::Return},
    {SDLK_DELETE, Key::Delete},       {SDLK_LEFT, Key::Left},
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_RIGHT, Key::Right},
    {SDLK_HOME, Key::Home},           {SDLK_END, Key::End}};

// The largest picture of the screen that fits in the middle of `room`.
Rect FitScreen(Vector2 room) {
  // The smaller ratio wins, so that both sides fit. A 100 by 200 screen in a room of 300 by 200
  // has ratios 3 and 1, keeps its size and starts at (100, 0).
  const Vector2 ratio = room / Screen::Size();
  const Vector2 size = Screen::Size() * std::min(ratio.x, ratio.y);
  const Vector2 corner = glm::floor((room - size) / 2.f);
  return {corner.x, corner.y, size.x, size.y};
}

// The screen's, and the sum of the textures', which are changed and destroyed without notice.
std::pair<std::uint64_t, std::uint64_t> RevisionsOf(const DrawList& list) {
  std::uint64_t textures = 0;
  for (const DrawList::Call& call : list.Calls()) {
    // The added one makes a texture count even at revision 0, so its loss changes the sum too.
    if (call.state.texture) textures += call.state.texture->Revision() + 1;
  }
  return {Screen::Revision(), textures};
}

SDL_Window* OpenWindow(const std::string& title) {
  // Without a display, SDL falls back on windows that nobody can see.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy") {
    Raise(ErrorKind::InvalidOperation, "there is no display");
  }
  Vector2 room = Screen::Size();
  // If the desktop's bounds can't be read, the window takes the screen's full size. Otherwise a
  // 1080 by 1920 screen on a usable desktop of 1920 by 1000 has 1080 by 900 to fit in, and opens
  // at 506 by 900.
  if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    room = glm::min(room, Vector2(desktop.w, desktop.h) * DesktopShare);
  }
  const glm::ivec2 size(glm::round(FitScreen(room).Size()));
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                       size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) Raise(ErrorKind::InvalidOperation, "no window can be opened: {}", SDL_GetError());
  return window;
}

}  // namespace

Window::Video::Video() {
  // The hints come before SDL starts, which is when it would install its signal handlers. The
  // second stops a touch from arriving again as a mouse event, and the third lets the click that
  // focuses the window count as a click.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Raise(ErrorKind::InvalidOperation, "no window can be opened: {}", SDL_GetError());
  }
}

Window::Video::~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

// Members are built in the order of their declaration: video first, then the window, then the
// renderer that draws in it. They are destroyed the other way round.
Window::Window(std::string title, std::function<void(DrawList&)> draw)
    : _title(std::move(title)),
      _draw(std::move(draw)),
      _window(OpenWindow(_title), SDL_DestroyWindow),
      _painter(SDL_CreateRenderer(_window.get(), -1, 0)) {}

void Window::Poll() {
  // Switches text input on or off before the waiting events are taken.
  ServeKeyboard();
  for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void Window::Present() {
  if (_shownRevisions == RevisionsOf(_list)) return;
  _draw(_list);
  // Read again because drawing refills the list and may use other textures than before.
  _shownRevisions = RevisionsOf(_list);
  _painter.Paint(_list, FitScreen(_painter.OutputSize()));
}

void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      return Application::Quit();
    case SDL_WINDOWEVENT:
      return HandleWindowChange(event.window.event);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      // The mouse is pointer 0, and fingers count from 1 so as not to clash with it.
      return Input::PostPointer({event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up, 0,
                                 ToScreen({event.button.x, event.button.y})});
    case SDL_MOUSEMOTION:
      return Input::PostPointer({Kind::Move, 0, ToScreen({event.motion.x, event.motion.y})});
    case SDL_MOUSEWHEEL:
      return Input::PostWheel(ToScreen({event.wheel.mouseX, event.wheel.mouseY}),
                              event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Kind kind = event.type == SDL_FINGERDOWN ? Kind::Down
                        : event.type == SDL_FINGERUP ? Kind::Up
                                                     : Kind::Move;
      return Input::PostPointer({kind, 1 + static_cast<std::uint16_t>(event.tfinger.fingerId),
                                 ToScreen(Vector2(event.tfinger.x, event.tfinger.y) * Size())});
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      for (const auto& [code, key] : Keys) {
        if (code == event.key.keysym.sym) Input::PostKey(key, event.type == SDL_KEYDOWN);
      }
      return;
    case SDL_TEXTINPUT:
      return Input::PostText(event.text.text);
  }
}

void Window::HandleWindowChange(int change) {
  // Any window event, such as a resize, forces the next `Present` to paint, even if the picture is
  // the same.
  _shownRevisions.reset();
  if (change == SDL_WINDOWEVENT_MINIMIZED) Application::SetPaused(true);
  if (change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_MAXIMIZED) {
    Application::SetPaused(false);
  }
}

// The title bar stands in for the keyboard's own line of text.
void Window::ServeKeyboard() {
  const auto keyboard = OnScreenKeyboard::Current();
  if (bool(keyboard) != bool(SDL_IsTextInputActive())) {
    keyboard ? SDL_StartTextInput() : SDL_StopTextInput();
  }
  const char* shown = SDL_GetWindowTitle(_window.get());
  if (keyboard) {
    const std::string title = fmt::format("{} [{}]", _title, keyboard->ShownText());
    // The title is set only when it differs, as this runs on every poll.
    if (title != shown) SDL_SetWindowTitle(_window.get(), title.c_str());
  } else if (_title != shown) {
    SDL_SetWindowTitle(_window.get(), _title.c_str());
  }
}

Vector2 Window::Size() const {
  glm::ivec2 size{};
  SDL_GetWindowSize(_window.get(), &size.x, &size.y);
  // At least 1 each way, so that `ToScreen` doesn't divide by zero.
  return glm::max(size, 1);
}

Vector2 Window::ToScreen(Vector2 windowPoint) const {
  const Rect area = FitScreen(Size());
  // Half a unit is added to aim at the pixel's middle. With a 200 by 400 screen in a 100 by 200
  // window, (49, 199) becomes (99, 1). Points in the margins fall outside the screen's range and
  // aren't clamped.
  const Vector2 fraction = (windowPoint + 0.5f - area.Min()) / area.Size();
  return Screen::Size() * Vector2(fraction.x, 1 - fraction.y);
}

}  // namespace Engine
