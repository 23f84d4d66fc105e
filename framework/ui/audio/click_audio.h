// Asks the scripts for the click sound when its object is pressed, unless the button there is off.
#pragma once

#include "engine/ui/controls/button.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class ClickAudio final : public Behaviour, public IPointerDownHandler {
 public:
  void OnPointerDown(PointerEvent& event) override;
  static void PlayClickAudio();

 private:
  void OnWake() override { _button = GetComponent<Button>(); }

  Ref<Button> _button;
};

namespace Utility {

// Adds the component or destroys it; does nothing when that is already so.
void DealClickAudio(const Ref<SceneObject>& object, bool add);

}  // namespace Utility

}  // namespace DODuzuvozav
