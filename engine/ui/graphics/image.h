// A graphic that shows a sprite, or a plain colour without one.
#pragma once

#include <array>

#include "engine/assets/sprite.h"
#include "engine/ui/graphics/graphic.h"

namespace Engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// The four lines on each axis that bound and cut a nine-slice, from the bottom left.
struct NineSlice {
  // A cell without area is left out.
  void AddTo(Mesh& mesh, Color32 color, bool withCenter) const;

  std::array<Vector2, 4> positions{};
  std::array<Vector2, 4> uvs{};
};

class Image : public Graphic {
 public:
  const Ref<Sprite>& GetSprite() const { return _sprite; }
  void SetSprite(Ref<Sprite> sprite) { ChangeLook(_sprite, std::move(sprite)); }
  const Ref<Sprite>& OverrideSprite() const { return _overrideSprite; }
  void SetOverrideSprite(Ref<Sprite> sprite) { ChangeLook(_overrideSprite, std::move(sprite)); }
  // The override when there is one; null without either.
  const Sprite* ActiveSprite() const { return (_overrideSprite ? _overrideSprite : _sprite).Get(); }

  ImageType Type() const { return _type; }
  void SetType(ImageType type) { ChangeLook(_type, type); }
  // For a simple or a filled image.
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on) { ChangeLook(_preserveAspect, on); }
  // For a sliced image.
  bool FillCenter() const { return _fillCenter; }
  void SetFillCenter(bool on) { ChangeLook(_fillCenter, on); }

  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { ChangeLook(_fillMethod, method); }
  // docs/views.md lists the origins of each method.
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { ChangeLook(_fillOrigin, origin); }
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { ChangeLook(_fillAmount, Clamp01(amount)); }
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool on) { ChangeLook(_fillClockwise, on); }

  // Sprite pixels to a canvas unit: 1 for a sprite of the usual 100 pixels a unit.
  float PixelsPerUnit() const;
  bool HasBorder() const;
  // The active sprite's slices over this rect. Borders that would overlap shrink in proportion.
  // Sprites are never trimmed, so there is no padding.
  NineSlice Slices() const;

  // Gives the rect the sprite's own size; nothing without a sprite.
  void SetNativeSize();

  Texture* MainTexture() const override;

 protected:
  void PopulateMesh(Mesh& mesh) override;

 private:
  Rect DrawnArea() const;
  void AddStraightFill(Mesh& mesh, Rect area, Rect uv) const;
  void AddRadialFill(Mesh& mesh, Rect area, Rect uv) const;

  Ref<Sprite> _sprite;
  Ref<Sprite> _overrideSprite;
  ImageType _type = ImageType::Simple;
  bool _preserveAspect = false;
  bool _fillCenter = true;
  FillMethod _fillMethod = FillMethod::Horizontal;
  int _fillOrigin = 0;
  float _fillAmount = 1;
  bool _fillClockwise = true;
};

}  // namespace Engine
