#include "framework/ui/links/event_trigger_listener.h"

#include "framework/kernel/extensions/scene_object_extensions.h"

namespace DODuzuvozav {

void ActionChain::Add(int id, Action action, bool first) {
  _links.insert(first ? _links.begin() : _links.end(), {id, std::move(action)});
}

void ActionChain::Remove(int id) {
  std::erase_if(_links, [id](const Link& link) { return link.id == id; });
}

void ActionChain::operator()() const {
  for (const Link& link : std::vector(_links)) link.action();
}

void ActionChain::Set(Action action) {
  _links.clear();
  if (action) Add(0, std::move(action), false);
}

Ref<EventTriggerListener> EventTriggerListener::Get(SceneObject& object) {
  return SceneObjectExtensions::GetOrAddComponent<EventTriggerListener>(&object);
}

void EventTriggerListener::OnDispose() {
  EventTrigger::OnDispose();
  onPointerClick = onPointerDown = onPointerUp = onPointerEnter = onPointerExit = {};
}

}  // namespace DODuzuvozav
