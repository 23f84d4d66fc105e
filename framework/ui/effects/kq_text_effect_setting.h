// The settings record of the named presets that `TextEffect` applies. A colour is "RRGGBBAA".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/kernel/framework.h"
#include "framework/kernel/settings/kq_setting.h"

namespace DODuzuvozav {

// How far a shadow or an outline lies from a text of some size.
struct KQTextEffectDistance {
  // A negative ratio turns the direction round.
  Vector2 GetDistance(int fontSize) const;

  bool enabled = false;
  Vector2 minDistance{};
  Vector2 maxDistance{};
  Vector2 fontSizeDistanceRatio{};
};

class KQTextEffectSetting final : public Object, public IKQSetting, public IKQPostDeserialized {
 public:
  template <class T>
  using Presets = std::map<std::string, T, std::less<>>;

  static constexpr std::string_view None = "None";
  static constexpr std::string_view Custom = "Custom";
  static constexpr std::string_view Grey = "Grey";

  // Fills each map of colours from its map of texts.
  void PostDeserialize() override;

  Presets<std::vector<std::string>> gradientStringDict;
  Presets<std::vector<Color32>> gradientColorDict;
  Presets<std::string> shadowStringDict;
  Presets<Color32> shadowColorDict;
  KQTextEffectDistance shadowDistance;
  Presets<std::string> outlineStringDict;
  Presets<Color32> outlineColorDict;
  KQTextEffectDistance outlineDistance;
  // For each unit of the font size.
  Presets<float> italicSlopeDict;
};

}  // namespace DODuzuvozav
