// Points on Bezier curves. `t` is clamped to [0, 1].
#pragma once

#include <span>

#include "engine/core/math.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::Bezier {

inline constexpr std::size_t MinPoints = 3;
inline constexpr std::size_t MaxPoints = 6;

// The origin for too few or too many control points.
Vector3 GetPoint(std::span<const Vector3> points, float t);

inline Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, float t) {
  return GetPoint({{p0, p1, p2}}, t);
}
inline Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  return GetPoint({{p0, p1, p2, p3}}, t);
}
inline Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, float t) {
  return GetPoint({{p0, p1, p2, p3, p4}}, t);
}
inline Vector3 GetPoint(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4, Vector3 p5,
                        float t) {
  return GetPoint({{p0, p1, p2, p3, p4, p5}}, t);
}

}  // namespace DODuzuvozav::Bezier
