// A button with a caption and an icon, which can all be turned grey.
#pragma once

#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/text.h"
#include "framework/ui/effects/text_effect.h"

namespace DODuzuvozav {

class ButtonGroup final : public Behaviour {
 public:
  // For all groups; those that are grey already keep what they were given.
  static void SetGreyMaterial(Ref<Material> material);

  // A grey button cannot be clicked. Before the group has woken this only logs a line.
  void SetGreyStatus(bool grey);

 private:
  friend void DeclareWidgets(Module& module);

  void OnWake() override;
  void OnBuried() override;

  Ref<Text> _text;
  Ref<Image> _icon;
  Ref<TextEffect> _textEffect;
  Ref<Button> _button;
};

}  // namespace DODuzuvozav
