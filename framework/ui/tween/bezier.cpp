#include "framework/ui/tween/bezier.h"

#include <algorithm>
#include <array>

namespace DODuzuvozav {

Vector3 Bezier::GetPoint(std::span<const Vector3> points, float t) {
  if (points.size() < MinPoints || points.size() > MaxPoints) return Vector3(0);
  // Mixing each point with the next, until one is left, gives the Bernstein sum.
  std::array<Vector3, MaxPoints> mixed{};
  std::ranges::copy(points, mixed.begin());
  for (std::size_t count = points.size() - 1; count > 0; --count) {
    for (std::size_t i = 0; i < count; ++i) mixed[i] = glm::mix(mixed[i], mixed[i + 1], Clamp01(t));
  }
  return mixed[0];
}

}  // namespace DODuzuvozav
