// Keeps its object at the weighted mean of its sources' positions, late in each frame.
#pragma once

#include <vector>

#include "engine/scene/behaviour.h"

namespace Engine {

struct ConstraintSource {
  Ref<Transform> transform;
  float weight = 1;
};

class PositionConstraint final : public Behaviour {
 public:
  std::vector<ConstraintSource> sources;
  Vector3 offset{};
  bool constraintActive = false;

 private:
  void OnLateFrame() override;
};

}  // namespace Engine
