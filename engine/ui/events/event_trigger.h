// Offers the pointer events of its object to listeners. It leaves drags to the objects above it.
#pragma once

#include <array>

#include "engine/ui/events/pointer_event.h"
#include "engine/ui/events/ui_event.h"

namespace Engine {

// The values index EventTrigger's array of five, so a sixth name needs a larger array there.
enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
  using Type = EventTriggerType;

 public:
  using Trigger = UIEvent<Ref<PointerEvent>>;

  // An event is made when it is first asked for, and the same object is returned from then on, so
  // listeners added through it stay. A value outside the enum makes `at` throw std::out_of_range.
  Trigger& GetEvent(Type type) {
    Ref<Trigger>& trigger = _triggers.at(static_cast<std::size_t>(type));
    if (!trigger) trigger = Make<Trigger>();
    return *trigger;
  }

  void OnPointerEnter(PointerEvent& event) override { GetEvent(Type::PointerEnter).Invoke(&event); }
  void OnPointerExit(PointerEvent& event) override { GetEvent(Type::PointerExit).Invoke(&event); }
  void OnPointerDown(PointerEvent& event) override { GetEvent(Type::PointerDown).Invoke(&event); }
  void OnPointerUp(PointerEvent& event) override { GetEvent(Type::PointerUp).Invoke(&event); }
  void OnPointerClick(PointerEvent& event) override { GetEvent(Type::PointerClick).Invoke(&event); }

 protected:
  // A script may still hold one of these events, so they are emptied and not merely dropped. A
  // slot that was not used yet is null.
  void OnDispose() override {
    Behaviour::OnDispose();
    for (const Ref<Trigger>& trigger : _triggers) {
      if (trigger) trigger->Clear();
    }
  }

 private:
  std::array<Ref<Trigger>, 5> _triggers;
};

}  // namespace Engine
