// Fetches a PNG or JPEG image, and hands it over as a texture or a sprite in place of its bytes.
#pragma once

#include "engine/assets/sprite.h"
#include "framework/content/downloads/file_downloader.h"

namespace DODuzuvozav {

// The saved copy is a JPEG when its name, without any ".bytes", ends in ".jpg"; otherwise a PNG. A
// body is stopped once it cannot be an image: when its first 4 MiB do not give its sides, when a
// side is too long for a texture, or when it grows past what its pixels take at 16 bits a channel.
class TextureDownloader final : public FileDownloader {
 public:
  using FileDownloader::FileDownloader;

  const Ref<Texture>& GetTexture() const { return _texture; }
  // A new one at each call; empty while there is no texture.
  Ref<Sprite> GetSprite() const { return _texture ? Sprite::Create(*_texture) : nullptr; }

  // Whoever holds the texture keeps it.
  void DropData() override { _texture = nullptr; }

 private:
  Routine SaveData(SharedBytes body, std::string newCopyPath) override;
  WebRequest::BodyCheck BodyBound() const override;

  Ref<Texture> _texture;
};

}  // namespace DODuzuvozav
