// A picture in memory. Any thread may make one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"

namespace Engine {

class Texture final : public Asset {
 public:
  static constexpr int MaxSide = 8192;

  // Raises an error unless both sides are from 1 to `MaxSide`.
  Texture(int width, int height, Color32 fill = {});

  // Reads a PNG or a JPEG file; anything else is a format error.
  static Ref<Texture> Decode(std::string_view file);
  // The sides that `Decode` reads first: from a PNG's header chunk, or from a JPEG's first frame
  // header. None when the bytes, which may be the start of a file, do not hold them.
  struct FileSides {
    std::uint32_t width;
    std::uint32_t height;
  };
  static std::optional<FileSides> ReadSides(std::string_view file);
  std::string EncodeToPNG() const;
  std::string EncodeToJPG(int quality = 75) const;

  int Width() const { return _width; }
  int Height() const { return _height; }
  Vector2 Size() const { return Vector2(_width, _height); }

  // Row by row from the top, as files and renderers have them. Alpha is not premultiplied.
  std::span<const Color32> Pixels() const { return _pixels; }
  // Counts as a change.
  std::span<Color32> EditPixels();

  // From the bottom left, like every rect. A point outside raises an error.
  Color32 GetPixel(int x, int y) const { return _pixels[IndexOf(x, y)]; }
  void SetPixel(int x, int y, Color32 color) { EditPixels()[IndexOf(x, y)] = color; }

  // For caches: no two textures of a process share an id, and each change is a new revision.
  std::uint64_t Id() const { return _id; }
  std::uint64_t Revision() const { return _revision; }

 private:
  std::size_t IndexOf(int x, int y) const;
  void OnBuried() override { _pixels = std::vector<Color32>(); }

  int _width;
  int _height;
  std::vector<Color32> _pixels;
  std::uint64_t _id;
  std::uint64_t _revision = 0;
};

}  // namespace Engine
