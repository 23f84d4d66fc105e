/*
 * Keeps geometry as an array of corners and an array of indices that join them, and converts it to
 * and from a plain run of three vertices a triangle.
 */
#include "engine/render/mesh.h"

#include <array>
#include <numeric>

namespace Engine {

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
}

void Mesh::AddQuad(std::span<const Vertex, 4> corners) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), corners.begin(), corners.end());
  // With 4 vertices already there, the new indices are 4, 5, 6, 6, 7, 4.
  indices.insert(indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void Mesh::AddRect(Rect area, Color32 color, Rect uv) {
  const auto corner = [&](Vector2 at) {
    return Vertex{{area.Min() + area.Size() * at, 0}, color, uv.Min() + uv.Size() * at};
  };
  AddQuad(std::array{corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
}

std::vector<Vertex> Mesh::ToTriangleList() const {
  std::vector<Vertex> list;
  list.reserve(indices.size());
  for (const std::uint32_t index : indices) list.push_back(vertices.at(index));
  return list;
}

void Mesh::SetTriangleList(std::vector<Vertex> list) {
  vertices = std::move(list);
  // One or two vertices left over stay stored but unused: 8 vertices give 6 indices.
  indices.resize(vertices.size() / 3 * 3);
  std::iota(indices.begin(), indices.end(), 0);
}

}  // namespace Engine
