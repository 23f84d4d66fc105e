// A value that changes with time, given by keys. It is constant before the first and after the
// last.
#pragma once

#include <optional>
#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

// A missing slope points straight at the neighbour on its side; an infinite one makes a step.
struct CurveKey {
  float time = 0;
  float value = 0;
  std::optional<float> inSlope;
  std::optional<float> outSlope;
};

class AnimationCurve final : public Asset {
 public:
  // In the order of their times.
  const std::vector<CurveKey>& Keys() const { return _keys; }
  void SetKeys(std::vector<CurveKey> keys);
  // Raises a format error unless its time and value are finite.
  void AddKey(CurveKey key);

  // Both are 0 without keys.
  float Evaluate(float time) const;
  float EndTime() const { return _keys.empty() ? 0 : _keys.back().time; }

 private:
  std::vector<CurveKey> _keys;
};

}  // namespace Engine
