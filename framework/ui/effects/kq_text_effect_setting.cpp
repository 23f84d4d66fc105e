#include "framework/ui/effects/kq_text_effect_setting.h"

#include <cmath>

#include "framework/script_host/utility/utility.h"

namespace DODuzuvozav {

Vector2 KQTextEffectDistance::GetDistance(int fontSize) const {
  Vector2 distance{};
  for (const int axis : {0, 1}) {
    const float ratio = fontSizeDistanceRatio[axis];
    const float length =
        std::fmax(minDistance[axis], std::fmin(fontSize / std::abs(ratio), maxDistance[axis]));
    distance[axis] = ratio < 0 ? -length : length;
  }
  return distance;
}

void KQTextEffectSetting::PostDeserialize() {
  using Utility::StringToColor32;
  for (const auto& [name, texts] : gradientStringDict) {
    std::vector<Color32>& colors = gradientColorDict[name];
    for (const std::string& text : texts) colors.push_back(StringToColor32(text));
  }
  for (const auto& [name, text] : shadowStringDict) shadowColorDict[name] = StringToColor32(text);
  for (const auto& [name, text] : outlineStringDict) outlineColorDict[name] = StringToColor32(text);
}

}  // namespace DODuzuvozav
