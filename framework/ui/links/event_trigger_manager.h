// Attaches script functions to the pointer events of any object, and hands out ids to remove them.
#pragma once

#include "engine/script/lua_ref.h"
#include "framework/kernel/hosting/kq_component.h"
#include "framework/ui/links/event_trigger_listener.h"

namespace DODuzuvozav {

class EventTriggerManager final : public KQComponent {
 public:
  // Names an event, as in `&EventTriggerListener::onPointerClick`.
  using Chain = ActionChain EventTriggerListener::*;

  static const Ref<EventTriggerManager>& Instance();

  // The id, which is never used again; 0 for an absent object or function.
  int AddListener(Chain event, const Ref<SceneObject>& object, LuaFunctionRef function,
                  bool topPriority);
  // The id of another event or another object removes nothing.
  void RemoveListener(Chain event, const Ref<SceneObject>& object, int id);

  // Forgets the ids. Their functions stay on their objects.
  void Restart() override { _lastForgotten = _increment; }

 private:
  void OnWake() override;

  int _increment = 0;
  int _lastForgotten = 0;
};

}  // namespace DODuzuvozav
