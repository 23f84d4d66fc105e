/*
 * Turns finger and wheel events into script calls. OnWake subscribes and OnDestroy unsubscribes;
 * in between, `_downFinger` names the one finger that may drag, and a gesture of two or more
 * fingers takes that role away. Moves and pinches are reported only while a ray cast finds this
 * object in front, whereas the wheel is reported without such a test.
 */
#include "game/input/pinch_dispatcher.h"

#include "engine/core/console.h"
#include "engine/scene/scene.h"
#include "framework/kernel/extensions/scene_object_extensions.h"

namespace Game {
namespace {

// Falls back to the first event system found in the scene when none is current, and gives null
// when there is none at all.
Ref<EventSystem> FindEventSystem() {
  if (const auto current = EventSystem::Current()) return current;
  const auto all = Scene::FindAll<EventSystem>();
  return all.empty() ? nullptr : all.front();
}

}  // namespace

void PinchDispatcher::OnWake() {
  _wheelSource = SceneObjectExtensions::GetOrAddComponent<MouseWheel>(&GetSceneObject());
  // The order here must match the names unpacked in OnDestroy, or ids would be removed from the
  // wrong events.
  _listeners = {
      _wheelSource->onDelta.Add([this](float delta) {
        if (_luaOnWheel) _luaOnWheel.Call(delta);
      }),
      Fingers::Down().Add([this](Finger& finger) {
        // The first finger down keeps the drag; later ones are ignored until it lifts or a gesture
        // clears it.
        if (!_downFinger) _downFinger = &finger;
      }),
      Fingers::Update().Add([this](Finger& finger) { OnFingerUpdate(finger); }),
      Fingers::Up().Add([this](Finger& finger) {
        if (IsDragFinger(finger)) _downFinger = nullptr;
      }),
      Fingers::Gesture().Add([this] { OnGesture(); }),
  };
}

// The listeners capture `this`, so they must not outlive the object.
void PinchDispatcher::OnDestroy() {
  const auto [wheel, down, update, up, gesture] = _listeners;
  if (_wheelSource) _wheelSource->onDelta.Remove(wheel);
  Fingers::Down().Remove(down);
  Fingers::Update().Remove(update);
  Fingers::Up().Remove(up);
  Fingers::Gesture().Remove(gesture);
}

void PinchDispatcher::OnFingerUpdate(const Finger& finger) {
  if (IsDragFinger(finger) && IsHitAt(finger.screenPosition) && _luaOnMove) {
    _luaOnMove.Call(finger.ScreenDelta());
  }
}

void PinchDispatcher::OnGesture() {
  const std::vector<Ref<Finger>>& fingers = Fingers::Current();
  if (fingers.size() < 2) return;
  // Ends the drag for good: the finger left after a pinch does not resume it, because only a new
  // press sets `_downFinger`.
  _downFinger = nullptr;
  // The first finger alone decides whether the pinch is over this object.
  if (IsHitAt(fingers.front()->screenPosition) && _luaOnPinch) {
    _luaOnPinch.Call(Fingers::PinchRatio(fingers));
  }
}

bool PinchDispatcher::IsDragFinger(const Finger& finger) const {
  return _downFinger && _downFinger->index == finger.index;
}

bool PinchDispatcher::IsHitAt(Vector2 screenPoint) {
  const auto graphic = GetComponent<Graphic>();
  if (!graphic || !graphic->raycastTarget) return false;
  const Ref<EventSystem> eventSystem = FindEventSystem();
  if (!eventSystem) {
    Console::Error("PinchDispatcher cannot test for hits: the scene has no event system");
    return false;
  }
  eventSystem->RaycastAll(screenPoint, _raycastResults);
  const bool isHit =
      !_raycastResults.empty() && _raycastResults.front().sceneObject.Get() == &GetSceneObject();
  // Drops the hits but keeps the vector's storage for the next test.
  _raycastResults.clear();
  return isHit;
}

}  // namespace Game
