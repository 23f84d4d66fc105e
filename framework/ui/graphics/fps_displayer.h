// Shows the smoothed frame rate in a text. A new display replaces the one before it.
#pragma once

#include "engine/ui/text/text.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class FPSDisplayer final : public Behaviour {
 public:
  // Makes "FPSDisplay" one of the built-in templates.
  static void AddBuiltInTemplate();

  Ref<Text> text;

 private:
  void OnWake() override;
  void OnFrame() override;
  void OnLateFrame() override;

  float _deltaTime = 0;
};

}  // namespace DODuzuvozav
