// Gives the text beside it the presets of `KQTextEffectSetting`, by adding and removing mesh
// effects. A name that the settings lack removes that effect.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"
#include "framework/ui/effects/kq_text_effect_setting.h"

namespace DODuzuvozav {

class TextEffect final : public Behaviour {
 public:
  // As a gradient, shadow or outline type: the colours set on this component.
  static constexpr std::string_view Custom = KQTextEffectSetting::Custom;
  static constexpr std::string_view Grey = KQTextEffectSetting::Grey;

  void ApplyEffect();

  const std::string& GradientType() const { return _gradientType; }
  void SetGradientType(std::string name);
  const std::string& ShadowType() const { return _shadowType; }
  void SetShadowType(std::string name);
  const std::string& OutlineType() const { return _outlineType; }
  void SetOutlineType(std::string name);
  const std::string& ItalicType() const { return _italicType; }
  void SetItalicType(std::string name);

  // Each only warns unless that type is "Custom".
  void SetCustomGradientColor(Color first, Color second);
  void SetCustomShadowColor(Color color);
  void SetCustomOutlineColor(Color color);

  // While it is on, every gradient, shadow and outline in use is the preset "Grey".
  void SetGreyEffect(bool isGrey);

 private:
  friend void DeclareTextEffects(Module& module);

  using Setting = KQTextEffectSetting;

  template <class Effect>
  void ApplyEdge(std::string& type, Color custom, Setting::Presets<Color32> Setting::*presets,
                 KQTextEffectDistance Setting::*distance);
  template <class Preset>
  const Preset* Choose(const Setting::Presets<Preset>& presets, std::string_view type) const;
  int FontSize() const;

  void OnWake() override { ApplyEffect(); }

  std::string _gradientType;
  std::string _shadowType;
  std::string _outlineType;
  std::string _italicType;
  Color _gradientColor1;
  Color _gradientColor2;
  Color _shadowColor;
  Color _outlineColor;
  bool _isGrey = false;
};

}  // namespace DODuzuvozav
