// Named sprites that share one texture, so that they are drawn in one batch.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"

namespace Engine {

class SpriteAtlas final : public Asset {
 public:
  // The sprites are all of `texture`. Destroying the atlas destroys it and them.
  SpriteAtlas(Ref<Texture> texture, std::vector<Ref<Sprite>> sprites);

  // Copies each sprite into a new texture. A format error when they do not fit in one.
  static Ref<SpriteAtlas> Pack(const std::vector<Ref<Sprite>>& sprites);

  const Ref<Texture>& GetTexture() const { return _texture; }
  // In the order of their names.
  const std::vector<Ref<Sprite>>& Sprites() const { return _sprites; }
  int SpriteCount() const { return static_cast<int>(_sprites.size()); }
  // None when the atlas has no sprite of that name.
  Ref<Sprite> GetSprite(std::string_view spriteName) const;

 private:
  void OnDispose() override;

  Ref<Texture> _texture;
  std::vector<Ref<Sprite>> _sprites;
  std::vector<std::string> _names;
};

}  // namespace Engine
