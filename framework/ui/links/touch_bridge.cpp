/*
 * Subscribes four handlers to the global finger events and turns each event into a method call on
 * the held script table.
 */
#include "framework/ui/links/touch_bridge.h"

#include "engine/input/fingers.h"

namespace DODuzuvozav {

namespace {

[[clang::no_destroy]] constinit Ref<TouchBridge> s_instance;

}  // namespace

const Ref<TouchBridge>& TouchBridge::Instance() { return s_instance; }

// Does nothing without a table, but raises a script error when the table lacks the method.
void TouchBridge::Forward(std::string_view method, auto... arguments) const {
  if (_touchManager && !_touchManager.CallMethod(method, arguments...)) {
    Raise(ErrorKind::Script, "the touch manager has no method '{}'", method);
  }
}

void TouchBridge::Initialize(LuaTableRef touchManager) {
  // Must come first: the ids below are about to be overwritten, and the earlier handlers could not
  // be removed without them.
  OnManagerDestroy();
  _touchManager = std::move(touchManager);
  _down = Fingers::Down().Add(
      [this](Finger& finger) { Forward("onFingerDown", finger.screenPosition); });
  _up = Fingers::Up().Add([this](Finger& finger) { Forward("onFingerUp", finger.screenPosition); });
  _tap =
      Fingers::Tap().Add([this](Finger& finger) { Forward("onFingerTap", finger.screenPosition); });
  _swipe = Fingers::Swipe().Add([this](Finger& finger) {
    Forward("onFingerSwipe", finger.screenPosition, finger.SwipeScreenDelta());
  });
}

// The handlers hold a bare `this`, so they have to be removed before the component goes.
void TouchBridge::OnManagerDestroy() {
  _touchManager = {};
  Fingers::Down().Remove(_down);
  Fingers::Up().Remove(_up);
  Fingers::Tap().Remove(_tap);
  Fingers::Swipe().Remove(_swipe);
}

void TouchBridge::OnWake() { s_instance = this; }

}  // namespace DODuzuvozav
