/*
 * Keeps the touches that are down and raises their events from the pointer changes that `Input`
 * hands over. In a frame, `BeginFrame` turns the current positions into the last ones, `Follow`
 * applies each change, and `EndFrame` raises the updates. `Put` starts a finger and `Lift` ends
 * it.
 */
#include "engine/input/fingers.h"

#include <algorithm>

#include "engine/async/clock.h"
#include "engine/device/device_profile.h"

namespace Engine {
namespace {

constexpr double BriefSeconds = 0.3;
constexpr float SwipeInches = 0.25f;

[[clang::no_destroy]] std::vector<Ref<Finger>> s_fingers;
[[clang::no_destroy]] constinit Event<Finger&> s_down, s_update, s_up, s_tap, s_swipe;
[[clang::no_destroy]] constinit Event<> s_gesture;

float Spread(std::span<const Ref<Finger>> fingers, Vector2 Finger::*position) {
  Vector2 centre{};
  for (const auto& finger : fingers) centre += (*finger).*position / float(fingers.size());
  float spread = 0;
  for (const auto& finger : fingers) spread += glm::distance((*finger).*position, centre);
  return spread;
}

void Put(const PointerChange& change) {
  const auto finger = Make<Finger>();
  finger->index = change.pointerId;
  finger->screenPosition = change.position;
  finger->lastScreenPosition = finger->startScreenPosition = change.position;
  finger->startTime = Time::UnscaledNow();
  s_fingers.push_back(finger);
  s_down.InvokeReported(*finger);
}

// Taken by value: the caller's reference lies inside `s_fingers`, where the erase would change it,
// and the finger has to live through the events. Listeners of `Up` no longer find it in `Current`.
void Lift(Ref<Finger> finger) {
  std::erase(s_fingers, finger);
  s_up.InvokeReported(*finger);
  if (Time::UnscaledNow() - finger->startTime > BriefSeconds) return;
  // Only start and end count. At 160 dpi the bound is 0.25 * 160 = 40 pixels, and a finger that
  // wanders off and returns is a tap.
  const bool swiped =
      glm::length(finger->SwipeScreenDelta()) >= SwipeInches * Device::Profile().dpi;
  (swiped ? s_swipe : s_tap).InvokeReported(*finger);
}

}  // namespace

Event<Finger&>& Fingers::Down() { return s_down; }
Event<Finger&>& Fingers::Update() { return s_update; }
Event<Finger&>& Fingers::Up() { return s_up; }
Event<Finger&>& Fingers::Tap() { return s_tap; }
Event<Finger&>& Fingers::Swipe() { return s_swipe; }
Event<>& Fingers::Gesture() { return s_gesture; }

const std::vector<Ref<Finger>>& Fingers::Current() { return s_fingers; }

float Fingers::PinchRatio(std::span<const Ref<Finger>> fingers) {
  const float before = Spread(fingers, &Finger::lastScreenPosition);
  const float now = Spread(fingers, &Finger::screenPosition);
  // Two fingers 100 pixels apart have a spread of 50 + 50 = 100; moved to 200 apart they give 100
  // / 200 = 0.5. A single finger, or none, has no spread and gives 1.
  return before > 0 && now > 0 ? before / now : 1;
}

void Fingers::BeginFrame() {
  for (const auto& finger : s_fingers) finger->lastScreenPosition = finger->screenPosition;
}

bool Fingers::Follow(const PointerChange& change) {
  const auto found = std::ranges::find_if(
      s_fingers, [&](const Ref<Finger>& finger) { return finger->index == change.pointerId; });
  const bool isNew = change.kind == PointerChange::Kind::Down;
  // Refuses both a `Down` of a pointer that is already down and a move or `Up` of one that is not.
  if (isNew != (found == s_fingers.end())) return false;
  if (isNew) {
    Put(change);
  } else {
    (*found)->screenPosition = change.position;
    if (change.kind == PointerChange::Kind::Up) Lift(*found);
  }
  return true;
}

void Fingers::EndFrame() {
  for (const auto& finger : s_fingers) s_update.InvokeReported(*finger);
  if (!s_fingers.empty()) s_gesture.InvokeReported();
}

void MouseWheel::OnEnable() {
  // The listener holds `this`, so its id is kept for `OnDisable` to remove it.
  _listener = Input::WheelTurned().Add([this](Vector2, float delta) { onDelta.Invoke(delta); });
}

}  // namespace Engine
