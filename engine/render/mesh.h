// Triangles with colours and texture coordinates: what a graphic fills and its effects rework.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

struct Vertex {
  Vector3 position{};
  Color32 color;
  // (0, 0) is the texture's top left corner.
  Vector2 uv{};
};

struct Mesh {
  void Clear();

  // Four corners in turn, as the triangles 0-1-2 and 2-3-0.
  void AddQuad(std::span<const Vertex, 4> corners);
  // Bottom left, top left, top right, bottom right. `uv` runs from the first to the third.
  void AddRect(Rect area, Color32 color, Rect uv);

  // Three vertices a triangle, and so six a quad.
  std::vector<Vertex> ToTriangleList() const;
  void SetTriangleList(std::vector<Vertex> list);

  std::vector<Vertex> vertices;
  // Three a triangle.
  std::vector<std::uint32_t> indices;
};

}  // namespace Engine
