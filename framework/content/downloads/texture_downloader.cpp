#include "framework/content/downloads/texture_downloader.h"

#include "engine/core/text.h"
#include "framework/content/in_background.h"
#include "framework/script_host/utility/saved_files.h"

namespace DODuzuvozav {

Routine TextureDownloader::SaveData(SharedBytes body, std::string newCopyPath) {
  _texture = co_await InBackground([body, newCopyPath] {
    const Ref<Texture> texture = Texture::Decode(body.View());
    if (!newCopyPath.empty()) {
      const bool isJpeg = ReplaceAll(newCopyPath, ".bytes", "").ends_with(".jpg");
      Utility::SaveTexture2D(newCopyPath, *texture, isJpeg ? ".jpg" : ".png");
    }
    return texture;
  });
}

}  // namespace DODuzuvozav
