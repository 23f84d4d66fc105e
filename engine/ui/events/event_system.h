// Turns the pointers' changes into the events of the UI. An error from a handler is reported, and
// the other handlers are still called.
#pragma once

#include <vector>

#include "engine/input/input.h"
#include "engine/ui/events/pointer_event.h"

namespace Engine {

struct RaycastHit {
  Ref<SceneObject> sceneObject;
  Ref<Camera> camera;
};

class EventSystem final : public Behaviour {
 public:
  // The one that was enabled first, which alone sends events; or none.
  static Ref<EventSystem> Current();
  // The current one, made on an object of its own when there is none.
  static EventSystem& Provide();

  // Replaces `hits` with all that lies under a screen point, the frontmost first.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastHit>& hits);

  const Ref<SceneObject>& Selected() const { return _selected; }
  void SetSelected(Ref<SceneObject> object);

 private:
  struct Press {
    Ref<PointerEvent> event;
    Ref<SceneObject> pressed;
    Ref<SceneObject> clicked;
    Ref<SceneObject> dragged;
    // The object under the pointer and its ancestors.
    std::vector<Ref<SceneObject>> entered;
  };

  RaycastHit TopHit(Vector2 screenPoint);
  void Follow(const PointerChange& change);
  void Begin(Press& press, const RaycastHit& hit);
  static void Move(Press& press);
  static void End(Press& press, const RaycastHit& hit);
  static void Enter(Press& press, const Ref<SceneObject>& object);
  void Scroll(Vector2 position, float delta);

  void OnEnable() override;
  void OnDisable() override;

  ListenerId _pointerListener = 0;
  ListenerId _wheelListener = 0;
  std::vector<Press> _presses;
  Ref<SceneObject> _selected;
  std::vector<Ref<class Graphic>> _candidates;
  std::vector<RaycastHit> _hits;
};

}  // namespace Engine
