#include "framework/content/downloads/texture_downloader.h"

#include "engine/core/text.h"
#include "framework/content/in_background.h"
#include "framework/script_host/utility/saved_files.h"

namespace DODuzuvozav {
namespace {

// Where the sides must stand. A JPEG may put metadata of any size before its frame header.
constexpr std::size_t FirstBytes = 4 << 20;

// The first bytes, and then the pixels at 16 bits a channel of four, with a byte a row: what the
// largest image of those sides takes uncompressed, and twice what it takes at 8 bits a channel.
std::uint64_t MostBytesOf(std::uint64_t width, std::uint64_t height) {
  return FirstBytes + height * (1 + 8 * width);
}

class ImageBound {
 public:
  std::string operator()(std::uint64_t length, std::string_view bytes) {
    // At each doubling, so that a long way to a JPEG's frame header is walked only a few times.
    if (!_sides && bytes.size() >= _nextLook) {
      _sides = Texture::ReadSides(bytes.substr(0, FirstBytes));
      if (!_sides && bytes.size() >= FirstBytes) {
        return fmt::format("the image's sides are not in its first {} bytes", FirstBytes);
      }
      _nextLook = std::min(2 * bytes.size(), FirstBytes);
    }
    const auto [width, height] =
        _sides.value_or(Texture::FileSides{Texture::MaxSide, Texture::MaxSide});
    if (std::max<std::uint32_t>(width, height) > Texture::MaxSide) {
      return fmt::format("the image has a side of more than {} pixels", Texture::MaxSide);
    }
    if (length > MostBytesOf(width, height)) {
      return fmt::format(
          "the response has more than {} bytes, more than an image of {} x {} pixels takes",
          MostBytesOf(width, height), width, height);
    }
    return {};
  }

 private:
  std::optional<Texture::FileSides> _sides;
  std::size_t _nextLook = 0;
};

}  // namespace

WebRequest::BodyCheck TextureDownloader::BodyBound() const { return ImageBound(); }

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
