/*
 * Rebuilds the mesh of the plain text with the effects that are switched on. PopulateMesh takes
 * the vertices out, bends and colours them, then writes the shadow, the outline copies and the
 * text itself. All of it relies on four vertices to a glyph in the order of Corner.
 */
#include "framework/ui/effects/ex_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace DODuzuvozav {

namespace {

// A glyph's corners, in the order of the mesh.
enum Corner : std::size_t { UpperLeft, UpperRight, LowerRight, LowerLeft, CornerCount };

void AddGlyphs(Mesh& mesh, std::span<const Vertex> corners) {
  for (std::size_t i = 0; i < corners.size(); i += CornerCount)
    mesh.AddQuad(corners.subspan(i).first<CornerCount>());
}

// Takes the corners by value, so the shifts do not add up from copy to copy. One flat colour
// replaces any gradient.
void AddCopy(Mesh& mesh, std::vector<Vertex> corners, Vector3 offset, Color color) {
  for (Vertex& corner : corners) {
    corner.position += offset;
    corner.color = Color32::From(color);
  }
  AddGlyphs(mesh, corners);
}

}  // namespace

// Lifts each glyph's two upright edges onto the curve, and turns them to stand square on it.
void ExText::Bend(std::span<Vertex> corners) const {
  const auto [leftmost, rightmost] =
      std::ranges::minmax(corners, {}, [](const Vertex& v) { return v.position.x; });
  const float minX = leftmost.position.x;
  const float width = rightmost.position.x - minX;
  // Guards the division by the width below.
  if (width <= 0) return;
  // A text 200 wide with a bendOffset of 10 gives 20, the lift for a curve value of 1.
  const float amplitude = width * bendOffset / 100;
  const float step = 1.f / corners.size();
  const auto lift = [&](float t) { return amplitude * bendCurve->Evaluate(t); };

  for (std::size_t i = 0; i < corners.size(); i += CornerCount) {
    const auto glyph = corners.subspan(i);
    // Measured before either edge is moved, and used for both.
    const float halfHeight = (glyph[UpperLeft].position.y - glyph[LowerLeft].position.y) / 2;
    // The slope is taken from `back` before the edge on, so that it lies on the glyph's side.
    const auto place = [&](Vector3& upper, Vector3& lower, float back) {
      Vector2 centre = Vector2(upper + lower) / 2.f;
      const float t = (centre.x - minX) / width;
      centre.y += lift(t);
      // The slope turned by a quarter. Its y part is above 0, so it points up and can be
      // normalized; on a flat curve it is (0, 1) and the edge stays upright.
      const Vector2 normal =
          glm::normalize(Vector2(lift(t - back) - lift(t - back + step), width * step));
      upper = Vector3(centre + normal * halfHeight, 0);
      lower = Vector3(centre - normal * halfHeight, 0);
    };
    place(glyph[UpperLeft].position, glyph[LowerLeft].position, 0);
    place(glyph[UpperRight].position, glyph[LowerRight].position, step);
  }
}

void ExText::PopulateMesh(Mesh& mesh) {
  Text::PopulateMesh(mesh);
  if (mesh.vertices.empty() || !(bendEnable || gradientEnable || shadowEnable || outlineEnable))
    return;
  std::vector<Vertex> corners = mesh.vertices;
  mesh.Clear();

  // Bent before anything is copied, so the shadow and outline follow the curve.
  if (bendEnable && bendCurve) Bend(corners);
  for (std::size_t i = 0; gradientEnable && i < corners.size(); ++i) {
    // Corners 0 and 1 of each glyph take the top colour, 2 and 3 the bottom one.
    corners[i].color = Color32::From(i % CornerCount >= LowerRight ? gradientBottom : gradientTop);
  }
  if (shadowEnable) AddCopy(mesh, corners, shadowOffset, shadowColor);
  for (int k = 0; outlineEnable && k < outlineStrength; ++k) {
    // A strength of 4 gives quarter turns, so the copies lie above, right, below and left. At 0
    // the loop does not run, and nothing is divided by it.
    const float angle = 2 * std::numbers::pi_v<float> * k / outlineStrength;
    AddCopy(mesh, corners, Vector3(std::sin(angle), std::cos(angle), 0) * outlineOffset,
            outlineColor);
  }
  // Added last, so that the text is drawn over its shadow and outline.
  AddGlyphs(mesh, corners);
}

}  // namespace DODuzuvozav
