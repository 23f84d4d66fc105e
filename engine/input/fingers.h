// The fingers on the screen and their gestures, whatever lies under them.
#pragma once

#include <span>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/behaviour.h"

namespace Engine {

// One touch, from its start to its end.
class Finger final : public Object {
 public:
  // Since the last frame.
  Vector2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
  Vector2 SwipeScreenDelta() const { return screenPosition - startScreenPosition; }

  int index = 0;
  Vector2 screenPosition{};
  Vector2 lastScreenPosition{};
  Vector2 startScreenPosition{};
  // In unscaled time.
  double startTime = 0;
};

// An error from a listener is reported, and the others are still called.
namespace Fingers {

Event<Finger&>& Down();
// Once a frame for each finger that is down.
Event<Finger&>& Update();
Event<Finger&>& Up();
// One of these two follows `Up` when the touch was brief: a tap stayed where it was.
Event<Finger&>& Tap();
Event<Finger&>& Swipe();
// Once a frame while any finger is down, after the updates.
Event<>& Gesture();

// Those that are down, the oldest first.
const std::vector<Ref<Finger>>& Current();

// Their spread in the last frame over their spread now: below 1 while they move apart.
float PinchRatio(std::span<const Ref<Finger>> fingers);

// ---- For `Input`. ----

void BeginFrame();
// False for a change that makes no sense, such as the move of a pointer that is not down.
bool Follow(const PointerChange& change);
void EndFrame();

}  // namespace Fingers

// Reports each turn of the wheel, wherever the pointer is, for as long as it is enabled.
class MouseWheel final : public Behaviour {
 public:
  Event<float> onDelta;

 private:
  void OnEnable() override;
  void OnDisable() override { Input::WheelTurned().Remove(_listener); }

  ListenerId _listener = 0;
};

}  // namespace Engine
