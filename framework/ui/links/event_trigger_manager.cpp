#include "framework/ui/links/event_trigger_manager.h"

#include "framework/kernel/extensions/scene_object_extensions.h"
#include "framework/ui/links/lua_delagate_creator.h"

namespace DODuzuvozav {

namespace {

[[clang::no_destroy]] constinit Ref<EventTriggerManager> s_instance;

}  // namespace

const Ref<EventTriggerManager>& EventTriggerManager::Instance() { return s_instance; }

int EventTriggerManager::AddListener(Chain event, const Ref<SceneObject>& object,
                                     LuaFunctionRef function, bool topPriority) {
  if (!object) return 0;
  EventTriggerListener& relay = *EventTriggerListener::Get(*object);
  if (!function) return 0;
  (relay.*event).Add(++_increment, LuaDelagateCreator::Void(std::move(function)), topPriority);
  return _increment;
}

void EventTriggerManager::RemoveListener(Chain event, const Ref<SceneObject>& object, int id) {
  const auto relay = SceneObjectExtensions::FindComponent<EventTriggerListener>(object);
  if (relay && id > _lastForgotten) (*relay.*event).Remove(id);
}

void EventTriggerManager::OnWake() { s_instance = this; }

}  // namespace DODuzuvozav
