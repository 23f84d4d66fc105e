// Relays the pointer events of its object to chains of actions, in place of the engine's triggers.
// An error from an action ends that chain and reaches the event system.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/events/event_trigger.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class ActionChain {
 public:
  using Action = std::function<void()>;

  // `id` is what `Remove` knows it by.
  void Add(int id, Action action, bool first);
  void Remove(int id);
  // Runs the actions that it has now, whatever they do to it.
  void operator()() const;

  // The whole chain as one action, which is empty for an empty chain.
  Action Get() const { return _links.empty() ? Action() : Action(*this); }
  void Set(Action action);

 private:
  struct Link {
    int id;
    Action action;
  };

  std::vector<Link> _links;
};

class EventTriggerListener final : public EventTrigger {
 public:
  // The object's relay, which is added when it has none.
  static Ref<EventTriggerListener> Get(SceneObject& object);

  void OnPointerClick(PointerEvent&) override { onPointerClick(); }
  void OnPointerDown(PointerEvent&) override { onPointerDown(); }
  void OnPointerUp(PointerEvent&) override { onPointerUp(); }
  void OnPointerEnter(PointerEvent&) override { onPointerEnter(); }
  void OnPointerExit(PointerEvent&) override { onPointerExit(); }

  ActionChain onPointerClick;
  ActionChain onPointerDown;
  ActionChain onPointerUp;
  ActionChain onPointerEnter;
  ActionChain onPointerExit;

 private:
  void OnDispose() override;
};

}  // namespace DODuzuvozav
