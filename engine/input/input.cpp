/*
 * Queues what the window posts and plays it back in the frame loop's input phase. `TakePosted`
 * clears the flags of the last frame, then passes each entry to the `Take` for its type, between
 * `Fingers::BeginFrame` and `Fingers::EndFrame`. The queries read the flags that this leaves
 * standing until the next frame.
 */
#include "engine/input/input.h"

#include <bitset>
#include <variant>
#include <vector>

#include "engine/async/frame_loop.h"
#include "engine/input/fingers.h"
#include "engine/input/on_screen_keyboard.h"

namespace Engine {
namespace {

struct WheelTurn {
  Vector2 position;
  float delta;
};

struct KeyChange {
  Key key;
  bool isDown;
};

using Posted = std::variant<PointerChange, WheelTurn, KeyChange, std::string>;
using Keys = std::bitset<static_cast<std::size_t>(Key::End) + 1>;

[[clang::no_destroy]] std::vector<Posted> s_posted;
[[clang::no_destroy]] std::vector<Posted> s_taken;
[[clang::no_destroy]] constinit Event<PointerChange> s_pointerChanged;
[[clang::no_destroy]] constinit Event<Vector2, float> s_wheelTurned;
Keys s_keysHeld;
Keys s_keysWentDown;
bool s_pointerWentDown = false;

void Take(const PointerChange& change) {
  // Goes first, so that listeners find `Fingers::Current` up to date and a refused change reaches
  // nobody.
  if (!Fingers::Follow(change)) return;
  s_pointerWentDown |= change.kind == PointerChange::Kind::Down;
  s_pointerChanged.InvokeReported(change);
}

void Take(const WheelTurn& turn) { s_wheelTurned.InvokeReported(turn.position, turn.delta); }

void Take(const KeyChange& change) {
  const auto bit = static_cast<std::size_t>(change.key);
  const bool wasHeld = s_keysHeld[bit];
  // Recorded even when the keyboard takes the key, so a key still held as the keyboard closes does
  // not count as a new press when it repeats.
  s_keysHeld[bit] = change.isDown;
  if (!change.isDown) return;
  if (const auto keyboard = OnScreenKeyboard::Current()) return keyboard->Press(change.key);
  if (!wasHeld) s_keysWentDown[bit] = true;
}

void Take(const std::string& text) {
  if (const auto keyboard = OnScreenKeyboard::Current()) keyboard->Type(text);
}

void TakePosted() {
  s_keysWentDown.reset();
  s_pointerWentDown = false;
  Fingers::BeginFrame();
  s_taken.clear();
  // What a listener posts meanwhile lands in `s_posted` for the next frame, rather than in the
  // list being walked.
  s_taken.swap(s_posted);
  for (const Posted& posted : s_taken) std::visit([](const auto& each) { Take(each); }, posted);
  Fingers::EndFrame();
}

void Post(Posted posted) {
  // Being static, the step is added once, at the first post.
  [[maybe_unused]] static const ListenerId s_step =
      FrameLoop::On(FramePhase::Input).Add(&TakePosted);
  s_posted.push_back(std::move(posted));
}

}  // namespace

void Input::PostPointer(PointerChange change) {
  // A mouse reports many moves a frame, and each would cost a raycast.
  const auto* last = s_posted.empty() ? nullptr : std::get_if<PointerChange>(&s_posted.back());
  // Only the newest entry may be replaced, which keeps the order: two moves in a row leave the
  // second, but move, key, move stay three.
  if (last && last->pointerId == change.pointerId && last->kind == PointerChange::Kind::Move &&
      change.kind == PointerChange::Kind::Move) {
    s_posted.pop_back();
  }
  Post(change);
}

void Input::PostWheel(Vector2 position, float delta) { Post(WheelTurn{position, delta}); }

void Input::PostKey(Key key, bool isDown) { Post(KeyChange{key, isDown}); }

void Input::PostText(std::string text) { Post(std::move(text)); }

bool Input::KeyWentDown(Key key) { return s_keysWentDown[static_cast<std::size_t>(key)]; }

// A press and release taken in the same frame leave no finger behind, so the flag stands in for
// it.
bool Input::IsPointerHeld() { return s_pointerWentDown || !Fingers::Current().empty(); }

bool Input::PointerWentDown() { return s_pointerWentDown; }

Event<PointerChange>& Input::PointerChanged() { return s_pointerChanged; }

Event<Vector2, float>& Input::WheelTurned() { return s_wheelTurned; }

}  // namespace Engine
