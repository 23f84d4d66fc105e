/*
 * Averages the sources' positions by weight and adds the offset, or leaves the object where it is
 * when no source counts.
 */
#include "engine/animation/position_constraint.h"

namespace Engine {

void PositionConstraint::OnLateFrame() {
  if (!constraintActive) return;
  Vector3 sum{};
  float weight = 0;
  for (const ConstraintSource& source : sources) {
    // Written as a negation, this also drops a NaN weight.
    if (!source.transform || !(source.weight > 0)) continue;
    sum += source.transform->Position() * source.weight;
    weight += source.weight;
  }
  if (weight > 0) GetTransform().SetPosition(sum / weight + offset);
}

}  // namespace Engine
