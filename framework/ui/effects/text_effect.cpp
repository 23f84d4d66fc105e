#include "framework/ui/effects/text_effect.h"

#include "engine/ui/text/text.h"
#include "framework/kernel/logging/kq_logger.h"
#include "framework/kernel/startup/kq_context.h"
#include "framework/ui/effects/italic.h"

namespace DODuzuvozav {

namespace {

constinit ClassLogger s_logger("TextEffect");

// Destroys the effects of exactly this class, so that an outline is not taken for a shadow, except
// for the first if it is to be kept.
template <class Effect>
Ref<Effect> Prune(SceneObject& object, bool keepFirst) {
  Ref<Effect> kept;
  for (const Ref<Effect>& effect : object.GetComponents<Effect>()) {
    if (&effect->GetType() != &TypeOf<Effect>()) continue;
    if (keepFirst && !kept) {
      kept = effect;
    } else {
      effect->Destroy();
    }
  }
  return kept;
}

template <class Effect>
Ref<Effect> Use(SceneObject& object) {
  const Ref<Effect> kept = Prune<Effect>(object, true);
  return kept ? kept : object.AddComponent<Effect>();
}

template <class Effect>
void Remove(SceneObject& object, std::string& type) {
  Prune<Effect>(object, false);
  type.clear();
}

// None for an empty type, so that a game without presets needs no record.
Ref<KQTextEffectSetting> SettingFor(std::string_view type) {
  return type.empty() ? nullptr : KQContext::Resolve<KQTextEffectSetting>();
}

bool IsCustom(std::string_view type, std::string_view warning) {
  if (type != TextEffect::Custom) s_logger->Warn(LogValues(warning, type));
  return type == TextEffect::Custom;
}

}  // namespace

void TextEffect::ApplyEffect() {
  if (!GetComponent<Text>()) return s_logger->Warn("The TextEffect component is not awake. ");
  SetGradientType(_gradientType);
  SetShadowType(_shadowType);
  SetOutlineType(_outlineType);
  SetItalicType(_italicType);
}

void TextEffect::SetGradientType(std::string name) {
  _gradientType = name;
  const auto setting = SettingFor(name);
  if (!setting || (name != Custom && !setting->gradientColorDict.contains(name))) {
    return Remove<ColorGradient>(GetSceneObject(), _gradientType);
  }
  const std::vector<Color32>* preset = Choose(setting->gradientColorDict, name);
  if (preset && preset->size() < 2) Raise(ErrorKind::Format, "a gradient preset needs two colours");

  const auto gradient = Use<ColorGradient>(GetSceneObject());
  gradient->SetMode(GradientMode::Local);
  gradient->SetDirection(GradientDirection::Vertical);
  gradient->SetFirstColor(preset ? (*preset)[0].ToColor() : _gradientColor1);
  gradient->SetSecondColor(preset ? (*preset)[1].ToColor() : _gradientColor2);
}

void TextEffect::SetShadowType(std::string name) {
  _shadowType = std::move(name);
  ApplyEdge<Shadow>(_shadowType, _shadowColor, &Setting::shadowColorDict, &Setting::shadowDistance);
}

void TextEffect::SetOutlineType(std::string name) {
  _outlineType = std::move(name);
  ApplyEdge<Outline>(_outlineType, _outlineColor, &Setting::outlineColorDict,
                     &Setting::outlineDistance);
}

void TextEffect::SetItalicType(std::string name) {
  const auto setting = SettingFor(name);
  if (!setting || !setting->italicSlopeDict.contains(name))
    return Remove<Italic>(GetSceneObject(), _italicType);
  const float slope = setting->italicSlopeDict.at(name) * FontSize();
  _italicType = std::move(name);
  Use<Italic>(GetSceneObject())->SetSlope(slope);
}

void TextEffect::SetCustomGradientColor(Color first, Color second) {
  if (!IsCustom(_gradientType, "Gradient type must be custom:")) return;
  _gradientColor1 = first;
  _gradientColor2 = second;
  SetGradientType(_gradientType);
}

void TextEffect::SetCustomShadowColor(Color color) {
  if (!IsCustom(_shadowType, "Shadow type must be custom:")) return;
  _shadowColor = color;
  SetShadowType(_shadowType);
}

void TextEffect::SetCustomOutlineColor(Color color) {
  if (!IsCustom(_outlineType, "Outline type must be custom:")) return;
  _outlineColor = color;
  SetOutlineType(_outlineType);
}

void TextEffect::SetGreyEffect(bool isGrey) {
  if (isGrey != std::exchange(_isGrey, isGrey)) ApplyEffect();
}

template <class Effect>
void TextEffect::ApplyEdge(std::string& type, Color custom,
                           Setting::Presets<Color32> Setting::*presets,
                           KQTextEffectDistance Setting::*distance) {
  const auto setting = SettingFor(type);
  if (!setting || (type != Custom && !(*setting.*presets).contains(type))) {
    return Remove<Effect>(GetSceneObject(), type);
  }
  const Color32* preset = Choose(*setting.*presets, type);
  const auto effect = Use<Effect>(GetSceneObject());
  effect->SetEffectColor(preset ? preset->ToColor() : custom);
  const KQTextEffectDistance& rule = *setting.*distance;
  if (rule.enabled) effect->SetEffectDistance(rule.GetDistance(FontSize()));
}

// Null for the custom colours.
template <class Preset>
const Preset* TextEffect::Choose(const Setting::Presets<Preset>& presets,
                                 std::string_view type) const {
  if (_isGrey) type = Grey;
  if (type == Custom) return nullptr;
  const auto found = presets.find(type);
  if (found == presets.end())
    Raise(ErrorKind::KeyNotFound, "KQTextEffectSetting lacks a preset \"{}\"", type);
  return &found->second;
}

int TextEffect::FontSize() const { return GetComponent<Text>()->FontSize(); }

}  // namespace DODuzuvozav
