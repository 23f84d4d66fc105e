/*
 * Cuts a convex outline down, one straight line at a time, and adds what is left to a mesh as
 * triangles. Every cut measures a signed distance for each corner and passes them to `Cut`, which
 * rewrites the corners in place, so cuts can be chained.
 */
#include "engine/render/polygon.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

Vertex Between(const Vertex& from, const Vertex& to, float t) {
  return {Lerp(from.position, to.position, t),
          Color32::From(Lerp(from.color.ToColor(), to.color.ToColor(), t)),
          Lerp(from.uv, to.uv, t)};
}

}  // namespace

Polygon::Polygon(std::span<const Vertex> corners) : _count(corners.size()) {
  std::ranges::copy(corners, _corners.begin());
}

Polygon& Polygon::KeepLeftOf(Vector2 point, Vector2 direction) {
  return Keep([&](const Vertex& v) { return Cross(direction, Vector2(v.position) - point); });
}

Polygon& Polygon::KeepInside(Rect area) {
  // Each direction runs anticlockwise round the area, which leaves the inside on its left.
  return KeepLeftOf(area.Min(), {1, 0})
      .KeepLeftOf(area.Min(), {0, -1})
      .KeepLeftOf(area.Max(), {-1, 0})
      .KeepLeftOf(area.Max(), {0, 1});
}

void Polygon::AddTo(Mesh& mesh) const {
  if (_count < 3) return;
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), _corners.begin(), _corners.begin() + _count);
  // A fan from the first corner: four corners added at 10 give 10, 11, 12 and 10, 12, 13.
  for (std::uint32_t i = 2; i < _count; ++i) {
    mesh.indices.insert(mesh.indices.end(), {first, first + i - 1, first + i});
  }
}

void Polygon::Cut(const std::array<float, Capacity>& distances) {
  const auto corners = _corners;
  const std::size_t count = std::exchange(_count, 0);
  // Rounding can make a sliver cross the line more than twice.
  for (std::size_t i = 0; i < count && _count + 2 <= Capacity; ++i) {
    const std::size_t next = (i + 1) % count;
    const float here = distances[i];
    const float there = distances[next];
    if (here >= 0) _corners[_count++] = corners[i];
    // A corner exactly on the line is kept above and makes no crossing, so it isn't doubled.
    // Distances of 3 and -1 put the new corner at 3 / 4 of the way.
    if ((here > 0 && there < 0) || (here < 0 && there > 0)) {
      _corners[_count++] = Between(corners[i], corners[next], Clamp01(here / (here - there)));
    }
  }
}

}  // namespace Engine
