/*
 * Builds the mesh of an image as a nine-slice, a whole rectangle or a part of one. PopulateMesh
 * chooses the way and takes the texture coordinates from Slices, whose outermost lines span the
 * whole sprite. DrawnArea gives the rectangle for the last two, fitted to the sprite's proportions
 * on request. A fill cuts positions and texture coordinates alike, so the picture is uncovered and
 * not squeezed.
 */
#include "engine/ui/graphics/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/polygon.h"

namespace Engine {
namespace {

constexpr float ReferencePixelsPerUnit = 100;

// Between two points given as fractions of `whole`.
Rect PartOf(Rect whole, Vector2 from, Vector2 to) {
  return Rect::FromCorners(whole.Min() + whole.Size() * from, whole.Min() + whole.Size() * to);
}

// Counted anticlockwise from the right.
Vector2 Direction(float quarterTurns) {
  const float angle = quarterTurns * std::numbers::pi_v<float> / 2;
  return {std::cos(angle), std::sin(angle)};
}

}  // namespace

void NineSlice::AddTo(Mesh& mesh, Color32 color, bool withCenter) const {
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      const auto cell = [&](const std::array<Vector2, 4>& lines) {
        return Rect::FromCorners({lines[column].x, lines[row].y},
                                 {lines[column + 1].x, lines[row + 1].y});
      };
      const Rect area = cell(positions);
      if (!(area.width > 0 && area.height > 0)) continue;
      if (withCenter || column != 1 || row != 1) mesh.AddRect(area, color, cell(uvs));
    }
  }
}

float Image::PixelsPerUnit() const {
  const Sprite* sprite = ActiveSprite();
  return sprite ? sprite->PixelsPerUnit() / ReferencePixelsPerUnit : 1;
}

bool Image::HasBorder() const { return ActiveSprite() && ActiveSprite()->Border() != Vector4(0); }

NineSlice Image::Slices() const {
  const Rect area = GetUIRect().GetRect();
  const Sprite* sprite = ActiveSprite();
  const Vector4 border = sprite ? sprite->Border() : Vector4(0);
  const Vector2 low(border.x, border.y);
  const Vector2 high(border.z, border.w);

  Vector2 scale(1 / PixelsPerUnit());
  for (const int axis : {AxisX, AxisY}) {
    const float both = low[axis] + high[axis];
    // Borders of 30 and 30 pixels at scale 1 in a rect 40 wide get the scale 40 / 60, so each is
    // 20 wide and they meet. A negative size counts as 0.
    if (both > 0) scale[axis] = std::min(scale[axis], std::max(area.Size()[axis], 0.f) / both);
  }
  NineSlice slices{{area.Min(), area.Min() + low * scale, area.Max() - high * scale, area.Max()}};
  if (sprite) {
    const Vector2 size = sprite->GetRect().Size();
    slices.uvs = {sprite->UvAt({}), sprite->UvAt(low), sprite->UvAt(size - high),
                  sprite->UvAt(size)};
  }
  return slices;
}

void Image::SetNativeSize() {
  const Sprite* sprite = ActiveSprite();
  if (!sprite) return;
  UIRect& rect = GetUIRect();
  // With the anchors together on both axes, the size delta is the whole size.
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta(sprite->GetRect().Size() / PixelsPerUnit());
}

Texture* Image::MainTexture() const {
  return ActiveSprite() ? ActiveSprite()->GetTexture().Get() : nullptr;
}

void Image::PopulateMesh(Mesh& mesh) {
  const NineSlice slices = Slices();
  const Color32 color = Color32::From(GetColor());
  if (_type == ImageType::Sliced && HasBorder()) return slices.AddTo(mesh, color, _fillCenter);

  const Rect uv = Rect::FromCorners(slices.uvs.front(), slices.uvs.back());
  // SetFillAmount clamps to the range from 0 to 1, so both ends can be compared exactly.
  if (_type != ImageType::Filled || _fillAmount == 1) return mesh.AddRect(DrawnArea(), color, uv);
  if (_fillAmount == 0) return;
  _fillMethod <= FillMethod::Vertical ? AddStraightFill(mesh, DrawnArea(), uv)
                                      : AddRadialFill(mesh, DrawnArea(), uv);
}

Rect Image::DrawnArea() const {
  const UIRect& rect = GetUIRect();
  if (!_preserveAspect || !ActiveSprite() || _type == ImageType::Sliced) return rect.GetRect();
  const Vector2 pixels = ActiveSprite()->GetRect().Size();
  const Vector2 ratio = rect.Size() / pixels;
  // A 100 by 50 sprite in a 300 by 100 rect has the ratios 3 and 2 and is drawn 200 by 100. The
  // pivot, which is the origin of the local space, divides the space left over.
  const Vector2 size = pixels * std::min(ratio.x, ratio.y);
  return Rect::FromCorners(-size * rect.Pivot(), size * (1.f - rect.Pivot()));
}

void Image::AddStraightFill(Mesh& mesh, Rect area, Rect uv) const {
  const int axis = _fillMethod == FillMethod::Horizontal ? AxisX : AxisY;
  Vector2 from(0);
  Vector2 to(1);
  _fillOrigin == 1 ? from[axis] = 1 - _fillAmount : to[axis] = _fillAmount;
  mesh.AddRect(PartOf(area, from, to), Color32::From(GetColor()), PartOf(uv, from, to));
}

// Cut from the unit square a quarter turn at a time, so that each piece is convex.
void Image::AddRadialFill(Mesh& mesh, Rect area, Rect uv) const {
  const float origin = _fillOrigin & 3;
  float span = 4;
  float start = origin - 1;
  Vector2 centre(0.5f);
  if (_fillMethod != FillMethod::Radial360) {
    span = _fillMethod == FillMethod::Radial90 ? 1 : 2;
    start = -origin;
    // Angles are in quarter turns. For Radial90 from origin 0, the middle direction (0.71, 0.71)
    // rounds to (1, 1), which puts the centre at (0, 0), the bottom left corner. Radial180 gets
    // (0.5, 0), the middle of the bottom edge.
    centre -= glm::round(Direction(start + span / 2)) / 2.f;
  }
  const float sweep = span * _fillAmount;
  // Clockwise, the sweep covers the far end of the span. For Radial360 from origin 0 at 0.25,
  // start goes from -1 to 2, so the piece lies between left and down.
  if (_fillClockwise) start += span - sweep;

  Mesh square;
  square.AddRect({0, 0, 1, 1}, Color32::From(GetColor()), uv);
  for (float done = 0; done < sweep; ++done) {
    // A sweep of 2.5 gives pieces of 1, 1 and 0.5. Each keeps what is left of its first edge and,
    // by the reversed direction, right of its second.
    Polygon piece(square.vertices);
    piece.KeepLeftOf(centre, Direction(start + done))
        .KeepLeftOf(centre, -Direction(start + std::min(done + 1, sweep)));
    for (Vertex& corner : piece.Corners()) {
      corner.position = {area.Min() + area.Size() * Vector2(corner.position), 0};
    }
    piece.AddTo(mesh);
  }
}

}  // namespace Engine
