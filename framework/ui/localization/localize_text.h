// As it wakes, gives the text beside it its font, and has the script function "OnLocalizeText"
// fill it by key.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class LocalizeText final : public Behaviour {
 public:
  const std::string& FontName() const { return _fontName; }

 private:
  friend void DeclareLocalization(Module& module);

  void OnWake() override;

  std::string _key;
  std::string _fontName = "Default";
};

}  // namespace DODuzuvozav
