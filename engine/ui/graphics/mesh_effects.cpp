/*
 * Reworks in place a mesh that a graphic has filled. Shadow and Outline repeat the whole mesh
 * through AddCopies, and ColorGradient recolours its vertices through Shade. Each effect works on
 * what the one before it left, so their order matters: a gradient that comes after a shadow
 * colours the shadow too.
 */
#include "engine/ui/graphics/mesh_effects.h"

#include <algorithm>

#include "engine/ui/graphics/graphic.h"

namespace Engine {
namespace {

// Stacked effects multiply the mesh, which must not grow without bounds.
constexpr std::size_t MaxVertices = 1 << 21;

}  // namespace

void MeshEffect::SetVerticesDirty() {
  if (Graphic* graphic = GetUIRect().parts.graphic.Get()) graphic->SetVerticesDirty();
}

void Shadow::ModifyMesh(Mesh& mesh) { AddCopies(mesh, std::array{Vector2(1, 1)}); }

void Shadow::AddCopies(Mesh& mesh, std::span<const Vector2> directions) const {
  const std::size_t count = mesh.vertices.size();
  const std::size_t indexCount = mesh.indices.size();
  // All or nothing: an outline needs five times the vertices, so 500,000 of them would pass the
  // 2,097,152 allowed, and the mesh stays as it was.
  if (count * (directions.size() + 1) > MaxVertices) return;
  // The mesh is repeated, and then all but the last repeat become shadows.
  for (std::size_t copy = 0; copy < directions.size(); ++copy) {
    for (std::size_t i = 0; i < indexCount; ++i) {
      mesh.indices.push_back(mesh.indices[i] + static_cast<std::uint32_t>((copy + 1) * count));
    }
    for (std::size_t i = copy * count; i < (copy + 1) * count; ++i) {
      // With 4 vertices and one copy, the originals are appended as 4 to 7, and 0 to 3 become the
      // shadow, which comes first in the indices and so lies beneath. The reference is taken after
      // push_back, which may move the vertices.
      mesh.vertices.push_back(mesh.vertices[i]);
      Vertex& vertex = mesh.vertices[i];
      vertex.position += Vector3(directions[copy] * _effectDistance, 0);
      vertex.color = Color32::From(_effectColor * Color{1, 1, 1, vertex.color.ToColor().a});
    }
  }
}

void Outline::ModifyMesh(Mesh& mesh) {
  AddCopies(mesh, std::array{Vector2(1, 1), Vector2(1, -1), Vector2(-1, 1), Vector2(-1, -1)});
}

void ColorGradient::ModifyMesh(Mesh& mesh) {
  if (_mode == GradientMode::Global) return Shade(mesh.vertices);
  // Six entries of the list, two triangles, count as one quad and get the gradient's full range.
  constexpr std::size_t QuadSize = 6;
  std::vector<Vertex> list = mesh.ToTriangleList();
  for (std::size_t first = 0; first < list.size(); first += QuadSize) {
    Shade(std::span(list).subspan(first, std::min(QuadSize, list.size() - first)));
  }
  mesh.SetTriangleList(std::move(list));
}

void ColorGradient::Shade(std::span<Vertex> vertices) const {
  if (vertices.empty()) return;
  const auto progress = [this](const Vertex& vertex) {
    return _direction == GradientDirection::Vertical ? -vertex.position.y : vertex.position.x;
  };
  const auto [first, last] = std::ranges::minmax(vertices, {}, progress);
  for (Vertex& vertex : vertices) {
    // Vertical progress runs downwards: between y 50 and 0, a vertex at 40 gets (-40 + 50) / 50 =
    // 0.2.
    const float t = (progress(vertex) - progress(first)) / (progress(last) - progress(first));
    vertex.color =
        Color32::From(vertex.color.ToColor() * Lerp(_firstColor, _secondColor, Clamp01(t)));
  }
}

}  // namespace Engine
