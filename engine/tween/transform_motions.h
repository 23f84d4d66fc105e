// The motions of a transform that are more than a straight line between two values.
#pragma once

#include <vector>

#include "engine/scene/transform.h"
#include "engine/tween/value_motion.h"

namespace Engine {

enum class RotateMode {
  Fast,           // to the angles, each by the shortest way
  FastBeyond360,  // to the angles as they are given
  WorldAxisAdd,   // further by the angles, about the world's axes
  LocalAxisAdd,   // the same about its own
};

Ref<ValueMotion> RotateLocally(Transform& transform, Vector3 degrees, RotateMode mode,
                               double duration);

// At an even speed along the Catmull-Rom curve from where it is through the world's `waypoints`.
Ref<ValueMotion> FollowPath(Transform& transform, std::vector<Vector3> waypoints, double duration);

}  // namespace Engine
