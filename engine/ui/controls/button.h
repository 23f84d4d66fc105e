// The controls that answer a click.
#pragma once

#include "engine/ui/controls/selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEvent& event) override;

  // Raised by an accepted click. The reference is fixed from construction, so listeners can be
  // added at once; disposing the button clears them.
  const Ref<UIEvent<>> onClick = Make<UIEvent<>>();

 protected:
  void OnDispose() override;
};

class Toggle final : public Selectable, public IPointerClickHandler {
 public:
  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEvent& event) override;

  // Seen only while it is on.
  Ref<Graphic> graphic;
  // Passes the new state, and is raised only when that differs from the old one.
  const Ref<UIEvent<bool>> onValueChanged = Make<UIEvent<bool>>();

 private:
  void OnEnable() override;
  void OnDispose() override;

  bool _isOn = false;
};

}  // namespace Engine
