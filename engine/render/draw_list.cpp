/*
 * Turns placed meshes into batched draw calls, with shader effects worked into the triangles. Add
 * runs the steps in order: Place transforms, tints and trims a copy in `_placed`, ShiftTexture or
 * CutHole may cut it further, and Append joins the result to the last call or opens a new one.
 * `_placed` and `_pieces` are scratch meshes whose content matters only during one Add.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/render/polygon.h"
#include "engine/render/screen.h"

namespace Engine {
namespace {

// Rasterisers count in integers, so what reaches further than this past its clip is cut off.
constexpr float GuardPixels = 2048;
constexpr float MaxGlow = 4;

}  // namespace

Color32 ToGrey(Color32 color) {
  // The weights sum to 256, so white stays 255 and no result exceeds a byte.
  const auto grey = static_cast<std::uint8_t>((77 * color.r + 151 * color.g + 28 * color.b) / 256);
  return {grey, grey, grey, color.a};
}

void DrawList::Clear() {
  // Resetting the state lets go of its texture reference. The mesh keeps its buffers until Append
  // clears and reuses it.
  for (; _count > 0; --_count) _calls[_count - 1].state = {};
}

void DrawList::Add(const Mesh& mesh, const Placement& placement) {
  const Material* material = placement.material;
  const std::string_view shader = material ? material->ShaderName() : Shaders::Default;
  State state{placement.texture, placement.clip, shader == Shaders::Grey};
  if (!Place(mesh, placement, state.isGrey)) return;

  if (material && placement.texture) ShiftTexture(material->GetTextureOffset("_MainTex"));
  if (shader == Shaders::Additive) {
    // A brightness of 2 stays 2, and one of 10 becomes 4.
    state.glow = Clamp01(material->GetFloat("_Brightness") / MaxGlow) * MaxGlow;
  } else if (shader == Shaders::Hole) {
    const Vector2 centre(material->GetFloat("_CenterX"), material->GetFloat("_CenterY"));
    // On an 800 by 600 screen with a scale factor of 2, a centre of (10, 0) lies at pixel (420,
    // 300).
    CutHole(Screen::Size() / 2.f + centre * placement.scaleFactor,
            material->GetFloat("_Radius") * placement.scaleFactor, placement.clip);
  }
  if (!_placed.indices.empty()) Append(std::move(state));
}

bool DrawList::Place(const Mesh& mesh, const Placement& placement, bool isGrey) {
  Color tint = placement.tint;
  if (placement.material) tint = tint * placement.material->GetColor("_Color");
  // Written as a negation so that a NaN alpha is refused as well.
  if (mesh.indices.empty() || !(tint.a > 0)) return false;
  glm::mat4 toScreen = placement.toScreen;
  if (placement.snapsToPixels) toScreen[3] = glm::round(toScreen[3]);

  _placed = mesh;
  Vector2 min(INFINITY);
  Vector2 max(-INFINITY);
  for (Vertex& vertex : _placed.vertices) {
    vertex.position = Vector3(toScreen * Vector4(vertex.position, 1));
    // The sum is not finite if either coordinate is not, and a single such vertex drops the whole
    // mesh.
    if (!std::isfinite(vertex.position.x + vertex.position.y)) return false;
    min = glm::min(min, Vector2(vertex.position));
    max = glm::max(max, Vector2(vertex.position));
    if (tint != Color::White()) vertex.color = Color32::From(vertex.color.ToColor() * tint);
    if (isGrey) vertex.color = ToGrey(vertex.color);
  }

  const Rect clip = placement.clip;
  if (max.x <= clip.x || max.y <= clip.y || min.x >= clip.Max().x || min.y >= clip.Max().y) {
    return false;
  }
  const Rect guard = Rect::FromCorners(clip.Min() - GuardPixels, clip.Max() + GuardPixels);
  // Meshes within the guard skip the cutting. A clip from 0 to 800 allows positions from -2048 to
  // 2848.
  if (!guard.Contains(min) || !guard.Contains(max)) {
    CutTriangles([&](Polygon triangle) {
      // Cutting a vast triangle is inexact, so the result is forced inside as well.
      for (Vertex& corner : triangle.KeepInside(guard).Corners()) {
        // Returning before AddTo drops this triangle only.
        if (!std::isfinite(corner.position.x + corner.position.y)) return;
        corner.position = {glm::clamp(Vector2(corner.position), guard.Min(), guard.Max()), 0};
      }
      triangle.AddTo(_pieces);
    });
  }
  return true;
}

// `cut` adds what it keeps of each triangle to `_pieces`.
template <class Cut>
void DrawList::CutTriangles(const Cut& cut) {
  _pieces.Clear();
  // Reads `_placed` while `cut` writes to `_pieces`, so the two may be swapped only after the
  // loop.
  const auto corner = [this](std::size_t i) { return _placed.vertices[_placed.indices[i]]; };
  for (std::size_t i = 0; i + 2 < _placed.indices.size(); i += 3) {
    cut(Polygon(std::array{corner(i), corner(i + 1), corner(i + 2)}));
  }
  std::swap(_placed, _pieces);
}

// Each triangle is cut where the shifted texture starts over.
void DrawList::ShiftTexture(Vector2 offset) {
  // Only the fraction matters for a repeating texture: offsets of 1.25 and -0.75 both shift by
  // 0.25, and whole offsets return early.
  const Vector2 shift = glm::fract(Vector2(offset.x, -offset.y));
  if (shift == Vector2(0) || !std::isfinite(shift.x + shift.y)) return;
  CutTriangles([&](const Polygon& triangle) {
    // Coordinates from 0 to 1 reach at most 2 after the shift, so two repeats on each axis cover
    // them. With a shift of 0.25, u = 0.9 becomes 1.15, which the first repeat cuts off and the
    // second keeps as 0.15.
    for (const Vector2 repeat : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
      Polygon piece = triangle;
      for (Vertex& corner : piece.Corners()) corner.uv += shift - repeat;
      for (const int axis : {0, 1}) {
        piece.Keep([&](const Vertex& v) { return repeat[axis] ? v.uv[axis] : 1 - v.uv[axis]; });
      }
      piece.AddTo(_pieces);
    }
  });
}

// Cut row by row along the pixel grid, so that the pieces neither overlap nor leave seams.
void DrawList::CutHole(Vector2 centre, float radius, Rect clip) {
  if (!(radius > 0) || !std::isfinite(centre.x + centre.y)) return;
  // Clamping to the clip bounds the number of rows, however large the radius is.
  const auto rowAt = [&](float y) { return std::round(std::clamp(y, clip.y, clip.Max().y)); };
  const float bottom = rowAt(centre.y - radius);
  const float top = rowAt(centre.y + radius);
  CutTriangles([&](const Polygon& triangle) {
    Polygon(triangle).KeepLeftOf({0, bottom}, {-1, 0}).AddTo(_pieces);
    Polygon(triangle).KeepLeftOf({0, top}, {1, 0}).AddTo(_pieces);
    for (float y = bottom; y < top; ++y) {
      Polygon row = triangle;
      if (row.KeepLeftOf({0, y}, {1, 0}).KeepLeftOf({0, y + 1}, {-1, 0}).Corners().empty())
        continue;
      const float rise = y + 0.5f - centre.y;
      // For radius 5 around (20, 10), the row at y = 12 has a rise of 2.5 and a reach of 4.33, so
      // the gap runs from x = 16 to 24. Where rounded rows pass the circle's edge, fmax gives a
      // reach of 0 and both sides meet without a gap.
      const float reach = std::sqrt(std::fmax(radius * radius - rise * rise, 0.f));
      Polygon(row).KeepLeftOf({std::round(centre.x - reach), y}, {0, 1}).AddTo(_pieces);
      row.KeepLeftOf({std::round(centre.x + reach), y}, {0, -1}).AddTo(_pieces);
    }
  });
}

void DrawList::Append(State state) {
  // Only the last call is compared, which preserves drawing order: states A, B, A make three
  // calls.
  if (_count == 0 || _calls[_count - 1].state != state) {
    if (_count == _calls.size()) _calls.emplace_back();
    _calls[_count].state = std::move(state);
    _calls[_count++].mesh.Clear();
  }
  Mesh& mesh = _calls[_count - 1].mesh;
  // Indices are rebased onto the shared mesh: after 8 existing vertices, index 0 becomes 8.
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (Vertex vertex : _placed.vertices) {
    vertex.uv = {Clamp01(vertex.uv.x), Clamp01(vertex.uv.y)};
    mesh.vertices.push_back(vertex);
  }
  for (const std::uint32_t index : _placed.indices) mesh.indices.push_back(first + index);
}

}  // namespace Engine
