/*
 * Makes a sprite only from a rect, a border and a scale that pass its tests, and raises a format
 * error at the first that does not.
 */
#include "engine/assets/sprite.h"

namespace Engine {

// Each test is written so that a NaN fails it.
Sprite::Sprite(Texture& texture, Rect rect, const SpriteSettings& settings)
    : _texture(&texture), _textureSize(texture.Size()), _rect(rect), _settings(settings) {
  // Only a default, which a caller may replace, as the atlas does for its copies.
  name = texture.name;
  if (!(rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
        rect.Max().x <= _textureSize.x && rect.Max().y <= _textureSize.y)) {
    Raise(ErrorKind::Format, "the sprite's rect is not inside its {} x {} texture", texture.Width(),
          texture.Height());
  }
  const Vector4 border = settings.border;
  // Opposite borders share a side: in a sprite 10 pixels wide, a left of 4 and a right of 6 fit,
  // but 4 and 7 do not.
  if (!(border.x >= 0 && border.y >= 0 && border.z >= 0 && border.w >= 0 &&
        border.x + border.z <= rect.width && border.y + border.w <= rect.height)) {
    Raise(ErrorKind::Format, "the border does not fit the {} x {} sprite", rect.width, rect.height);
  }
  if (!(settings.pixelsPerUnit > 0)) Raise(ErrorKind::Format, "pixelsPerUnit must be above 0");
}

}  // namespace Engine
