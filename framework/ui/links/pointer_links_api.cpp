/*
 * Registers the pointer and touch classes with a reflection module, under the names by which
 * scripts reach them. The five pointer events share four small templates, each taking a pointer to
 * one of the listener's chains as its argument, so the same bodies serve click, down, up, enter
 * and exit. On the listener the chains appear as properties; on the manager they appear as pairs
 * of add and remove methods.
 */
#include "engine/reflect/module.h"
#include "framework/ui/links/event_trigger_manager.h"
#include "framework/ui/links/gesture_listener.h"
#include "framework/ui/links/touch_bridge.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

namespace {

using Relay = EventTriggerListener;
using Manager = EventTriggerManager;

// `Event` is a pointer to member fixed at compile time: `GetChain<Click>` reads `onPointerClick`
// of whichever listener it is given.
template <Manager::Chain Event>
ActionChain::Action GetChain(Relay& self) {
  return (self.*Event).Get();
}

template <Manager::Chain Event>
void SetChain(Relay& self, ActionChain::Action action) {
  (self.*Event).Set(std::move(action));
}

// The id returned is what `Remove` needs, together with the same event and object. An omitted
// priority counts as false.
template <Manager::Chain Event>
int Add(Manager& self, Ref<SceneObject> object, LuaFunctionRef function,
        std::optional<bool> topPriority) {
  return self.AddListener(Event, object, std::move(function), topPriority.value_or(false));
}

template <Manager::Chain Event>
void Remove(Manager& self, Ref<SceneObject> object, int id) {
  self.RemoveListener(Event, object, id);
}

}  // namespace

void DeclarePointerLinks(Module& module) {
  // Each chain is named once here, so an event's getter, setter, add and remove cannot end up on
  // different chains.
  constexpr Manager::Chain Click = &Relay::onPointerClick;
  constexpr Manager::Chain Down = &Relay::onPointerDown;
  constexpr Manager::Chain Up = &Relay::onPointerUp;
  constexpr Manager::Chain Enter = &Relay::onPointerEnter;
  constexpr Manager::Chain Exit = &Relay::onPointerExit;

  // `Get` has two overloads: the second takes a transform and passes its scene object to the
  // first.
  module.Class<Relay, EventTrigger>("EventTriggerListener")
      .Method<&Relay::Get>("Get")
      .Method("Get", [](Transform& transform) { return Relay::Get(transform.GetSceneObject()); })
      .Method<&Relay::OnPointerClick>("OnPointerClick")
      .Method<&Relay::OnPointerDown>("OnPointerDown")
      .Method<&Relay::OnPointerUp>("OnPointerUp")
      .Method<&Relay::OnPointerEnter>("OnPointerEnter")
      .Method<&Relay::OnPointerExit>("OnPointerExit")
      .Property<&GetChain<Click>, &SetChain<Click>>("onPointerClick")
      .Property<&GetChain<Down>, &SetChain<Down>>("onPointerDown")
      .Property<&GetChain<Up>, &SetChain<Up>>("onPointerUp")
      .Property<&GetChain<Enter>, &SetChain<Enter>>("onPointerEnter")
      .Property<&GetChain<Exit>, &SetChain<Exit>>("onPointerExit");

  module.Class<Manager, KQComponent>("EventTriggerManager")
      .StaticProperty<&Manager::Instance>("Instance")
      .Method<&Add<Click>>("AddPointerClickListener")
      .Method<&Add<Down>>("AddPointerDownListener")
      .Method<&Add<Up>>("AddPointerUpListener")
      .Method<&Add<Enter>>("AddPointerEnterListener")
      .Method<&Add<Exit>>("AddPointerExitListener")
      .Method<&Remove<Click>>("RemovePointerClickListener")
      .Method<&Remove<Down>>("RemovePointerDownListener")
      .Method<&Remove<Up>>("RemovePointerUpListener")
      .Method<&Remove<Enter>>("RemovePointerEnterListener")
      .Method<&Remove<Exit>>("RemovePointerExitListener");

  // `OnManagerDestroy` is exposed so that a script can end the forwarding itself; `Initialize`
  // also runs it first.
  module.Class<TouchBridge, KQComponent>("TouchBridge")
      .StaticProperty<&TouchBridge::Instance>("Instance")
      .Method<&TouchBridge::Initialize>("Initialize")
      .Method<&TouchBridge::OnManagerDestroy>("OnManagerDestroy");

  module.Class<GestureListener, Behaviour>("GestureListener")
      .Field<&GestureListener::AngleHorizontal>("AngleHorizontal")
      .Field<&GestureListener::AngleVertical>("AngleVertical")
      .Field<&GestureListener::TimeLimit>("TimeLimit");
}

}  // namespace DODuzuvozav
