// A convex piece of a mesh, which can be cut along straight lines.
#pragma once

#include <array>

#include "engine/render/mesh.h"

namespace Engine {

class Polygon {
 public:
  // A triangle or a quad.
  explicit Polygon(std::span<const Vertex> corners);

  // Keeps the part where `distance`, a linear function of a vertex, is not negative.
  template <class Distance>
  Polygon& Keep(const Distance& distance) {
    std::array<float, Capacity> distances;
    for (std::size_t i = 0; i < _count; ++i) distances[i] = distance(_corners[i]);
    Cut(distances);
    return *this;
  }
  // Keeps what lies to the left of the line through `point` along `direction`.
  Polygon& KeepLeftOf(Vector2 point, Vector2 direction);
  Polygon& KeepInside(Rect area);

  std::span<Vertex> Corners() { return {_corners.data(), _count}; }
  void AddTo(Mesh& mesh) const;

 private:
  // Each cut adds at most one corner.
  static constexpr std::size_t Capacity = 16;

  void Cut(const std::array<float, Capacity>& distances);

  std::array<Vertex, Capacity> _corners;
  std::size_t _count;
};

}  // namespace Engine
