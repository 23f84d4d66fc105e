/*
 * Makes the pointer record, the UI event classes, the event trigger and the event system known to
 * scripts through the reflection module. DeclareEvent turns an argument list into a script class
 * of its own, with the same four methods each time. DeclareUIEvents calls it for plain values and
 * for the pointer record, which is what an EventTrigger hands to its listeners.
 */
#include "engine/reflect/module.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/events/event_trigger.h"

namespace Engine {
namespace {

template <class... Args>
void DeclareEvent(Module& module, std::string_view name) {
  using T = UIEvent<Args...>;
  using Listener = std::function<void(Args...)>;
  module.Class<T>(name)
      .Method("AddListener",
              [](T& self, Listener listener) {
                // Calling an empty std::function throws, so nil is refused here, where the error
                // reaches the script that adds it and not a later Invoke.
                if (!listener)
                  Raise(ErrorKind::Argument, "bad argument #1 (function expected, got nil)");
                self.Add(std::move(listener));
              })
      .Method("RemoveListener",
              [](T& self, Listener listener) {
                // Two std::function objects cannot be compared with each other, so a listener is
                // found by the script function behind it.
                self.RemoveIf(
                    [&](const Listener& each) { return IsSameScriptFunction(each, listener); });
              })
      .template Method<&T::Clear>("RemoveAllListeners")
      .template Method<&T::Invoke>("Invoke");
}

}  // namespace

void DeclareUIEvents(Module& module) {
  module.Enum<PointerButton>("PointerButton")
      .Value("Left", PointerButton::Left)
      .Value("Right", PointerButton::Right)
      .Value("Middle", PointerButton::Middle);

  module.Class<PointerEvent>("PointerEvent")
      .Property<&PointerEvent::pointerId>("pointerId")
      .Property<&PointerEvent::button>("button")
      .Property<&PointerEvent::position>("position")
      .Property<&PointerEvent::delta>("delta")
      .Property<&PointerEvent::pressPosition>("pressPosition")
      .Property<&PointerEvent::scrollDelta>("scrollDelta")
      .Property<&PointerEvent::pressCamera>("pressCamera")
      .ReadOnly<&PointerEvent::dragging>("dragging")
      .Constructor<>();

  DeclareEvent<>(module, "UIEvent");
  DeclareEvent<bool>(module, "BoolEvent");
  DeclareEvent<int>(module, "IntEvent");
  DeclareEvent<float>(module, "FloatEvent");
  DeclareEvent<std::string>(module, "StringEvent");
  DeclareEvent<Vector2>(module, "Vector2Event");
  // The same type as EventTrigger::Trigger, so this is the class that scripts get from GetEvent.
  DeclareEvent<Ref<PointerEvent>>(module, "TriggerEvent");

  module.Enum<EventTriggerType>("EventTriggerType")
      .Value("PointerEnter", EventTriggerType::PointerEnter)
      .Value("PointerExit", EventTriggerType::PointerExit)
      .Value("PointerDown", EventTriggerType::PointerDown)
      .Value("PointerUp", EventTriggerType::PointerUp)
      .Value("PointerClick", EventTriggerType::PointerClick);

  module.Class<EventTrigger, Behaviour>("EventTrigger").Method<&EventTrigger::GetEvent>("GetEvent");

  module.Class<EventSystem, Behaviour>("EventSystem")
      .Property<&EventSystem::Selected, &EventSystem::SetSelected>("currentSelected")
      .StaticProperty<&EventSystem::Current>("current");
}

}  // namespace Engine
