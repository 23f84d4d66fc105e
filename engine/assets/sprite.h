// A rectangle of a texture, as images draw it.
#pragma once

#include "engine/assets/texture.h"

namespace Engine {

// What a project may say about an image, in the file "<image>.meta" beside it.
struct SpriteSettings {
  // A fraction of the size, from the bottom left.
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  // The nine-slice border in pixels: left, bottom, right, top.
  Vector4 border{};
};

class Sprite final : public Asset {
 public:
  // Raises a format error for a rect that leaves the texture or a border that does not fit it.
  Sprite(Texture& texture, Rect rect, const SpriteSettings& settings);

  static Ref<Sprite> Create(Texture& texture, Rect rect, const SpriteSettings& settings = {}) {
    return Make<Sprite>(texture, rect, settings);
  }
  // The whole texture.
  static Ref<Sprite> Create(Texture& texture, const SpriteSettings& settings = {}) {
    return Create(texture, Rect::FromCorners({0, 0}, texture.Size()), settings);
  }

  const Ref<Texture>& GetTexture() const { return _texture; }
  // In pixels, from the texture's bottom left.
  Rect GetRect() const { return _rect; }
  Vector2 Pivot() const { return _settings.pivot; }
  float PixelsPerUnit() const { return _settings.pixelsPerUnit; }
  Vector4 Border() const { return _settings.border; }

  // The texture coordinates of a point given in pixels from the sprite's bottom left. They follow
  // `Texture::Pixels`: (0, 0) is the top left.
  Vector2 UvAt(Vector2 point) const {
    const Vector2 uv = (_rect.Min() + point) / _textureSize;
    return {uv.x, 1 - uv.y};
  }

 private:
  Ref<Texture> _texture;
  Vector2 _textureSize;
  Rect _rect;
  SpriteSettings _settings;
};

}  // namespace Engine
