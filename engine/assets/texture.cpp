#include "engine/assets/texture.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <SDL_image.h>

#include "engine/assets/png_reader.h"

namespace Engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;

std::atomic<std::uint64_t> s_lastId = 0;

// The library counts its start-ups without a lock, so they are done once, here.
void PrepareCodecs() {
  static std::once_flag s_once;
  std::call_once(s_once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

std::size_t Append(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
  static_cast<std::string*>(stream->hidden.unknown.data1)
      ->append(static_cast<const char*>(data), size * count);
  return count;
}

// From the header, so that an image too large to hold is refused before its pixels are taken.
using Sides = Texture::FileSides;

std::uint32_t BigEndian(std::string_view file, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(file[at + i]);
  return value;
}

// The header chunk, of 13 bytes, stands first after the signature. An image that puts anything
// before it cannot be measured, and is refused.
std::optional<Sides> PngSides(std::string_view file) {
  if (!file.starts_with("\x89PNG\r\n\x1A\n") || file.size() < 24 ||
      file.substr(8, 8) != std::string_view("\0\0\0\15IHDR", 8)) {
    return std::nullopt;
  }
  return Sides{BigEndian(file, 16, 4), BigEndian(file, 20, 4)};
}

// Walks the markers of a JPEG as the decoder does: from segment to segment, past any bytes between
// them, which are a scan's coded data, and any padding of a marker. `visit` has each marker that
// a segment follows, with the place of the segment's length, and says whether to go on. The walk
// ends too at the end of the file, at the end marker and at a second start.
template <class Visit>
void WalkJpeg(std::string_view file, Visit visit) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(file[i]); };
  std::size_t next = 2;
  while (true) {
    while (next < file.size() && at(next) != 0xFF) ++next;
    while (next < file.size() && at(next) == 0xFF) ++next;
    if (next >= file.size()) return;
    const unsigned marker = at(next++);
    // No segment follows a 0xFF of the data, a restart marker or the temporary one.
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD8 || marker == 0xD9 || file.size() - next < 2 || !visit(marker, next)) return;
    // The length counts itself. The decoder steps over one below 2 as if it were 2.
    next += std::max(BigEndian(file, next, 2), 2u);
  }
}

// The first frame header: the sides, and the sampling factors of each component. A component of a
// scan that the frame does not name counts as the largest one. The decoder may take a different
// component each time that a scan names an id that the frame gives to several, so such an id counts
// as the largest of them.
struct JpegFrame {
  unsigned marker = 0;
  Sides sides{};
  struct Component {
    unsigned id, across, down;
  };
  std::vector<Component> components;
  unsigned mostAcross = 1;
  unsigned mostDown = 1;

  Component Find(unsigned id) const {
    Component found{id, 0, 0};
    for (const Component& component : components) {
      if (component.id != id) continue;
      found.across = std::max(found.across, component.across);
      found.down = std::max(found.down, component.down);
    }
    return found.across ? found : Component{id, mostAcross, mostDown};
  }
};

std::optional<JpegFrame> FirstJpegFrame(std::string_view file) {
  std::optional<JpegFrame> frame;
  WalkJpeg(file, [&](unsigned marker, std::size_t next) {
    const bool isFrame = marker >> 4 == 0xC && marker != 0xC4 && marker != 0xCC;
    if (isFrame && file.size() - next >= 7) {
      frame = JpegFrame{marker, {BigEndian(file, next + 5, 2), BigEndian(file, next + 3, 2)}};
      // The decoder refuses a factor outside 1 to 4, so a 0 here is counted as 1.
      const std::size_t end = std::min<std::size_t>(file.size(), next + BigEndian(file, next, 2));
      for (std::size_t at = next + 8; at + 2 < end; at += 3) {
        const unsigned factors = static_cast<unsigned char>(file[at + 1]);
        const JpegFrame::Component component{static_cast<unsigned char>(file[at]),
                                             std::max(factors >> 4, 1u),
                                             std::max(factors & 15, 1u)};
        frame->components.push_back(component);
        frame->mostAcross = std::max(frame->mostAcross, component.across);
        frame->mostDown = std::max(frame->mostDown, component.down);
      }
    }
    // A frame, whole or cut short, ends the search, and so does a scan before any frame.
    return !isFrame && marker != 0xDA;
  });
  return frame;
}

std::optional<Sides> JpegSides(const std::optional<JpegFrame>& frame) {
  return frame ? std::optional(frame->sides) : std::nullopt;
}

// Arithmetic coding pays for each coefficient where Huffman coding skips a run of empty blocks at
// once, and no common encoder writes it.
bool IsArithmeticCoded(unsigned frameMarker) { return frameMarker >= 0xC9 && frameMarker != 0xCC; }

// The decoder passes over every block of each component that a scan takes, however few bytes the
// scan holds, so a small file of many scans could take minutes. A scan of one component visits
// that component's blocks; one of several visits each MCU, which holds a component's factors' worth
// of its blocks. The start of a scan costs what 16 to 50 blocks do, so that a scan counts as 32
// blocks at least. An image of `MaxSide` sides in grey may have 32 scans: a common encoder makes
// ten scans of fourteen. 32 empty ones take a third of a second, where a real image of those sides
// takes one. A scan that refines AC coefficients visits each coefficient of its band in every
// block, and counts each block once more for every 16 of them: a band of 63 costs what five or six
// blocks of a first scan do and counts as four, so that a progressive image of 8192 x 8192 in full
// colour from a common encoder stays within the bound.
constexpr std::uint64_t BlocksOfAScanAtLeast = 32;
constexpr unsigned RefinedCoefficientsOfABlock = 16;
constexpr std::uint64_t MaxScanBlocks =
    std::uint64_t{32} * (Texture::MaxSide / 8) * (Texture::MaxSide / 8);

std::uint64_t CeilDiv(std::uint64_t value, std::uint64_t by) { return (value + by - 1) / by; }

// The blocks that the scans visit. Since the walk steps over every segment by its length, no byte
// of a comment or of an application segment is taken for a scan, and in coded data a 0xFF stands
// only before a 0x00 or a restart marker.
std::uint64_t JpegScanBlocks(std::string_view file, const JpegFrame& frame) {
  const std::uint64_t width = frame.sides.width, height = frame.sides.height;
  const std::uint64_t mcus =
      CeilDiv(width, 8 * frame.mostAcross) * CeilDiv(height, 8 * frame.mostDown);
  std::uint64_t blocks = 0;
  WalkJpeg(file, [&](unsigned marker, std::size_t next) {
    if (marker != 0xDA || file.size() - next <= 2) return true;
    const unsigned count = static_cast<unsigned char>(file[next + 2]);
    std::uint64_t scan = 0;
    for (unsigned i = 0; i < count; ++i) {
      const std::size_t at = next + 3 + 2 * i;
      const auto component =
          frame.Find(at < file.size() ? static_cast<unsigned char>(file[at]) : 256);
      scan += count == 1 ? CeilDiv(width * component.across, 8 * frame.mostAcross) *
                               CeilDiv(height * component.down, 8 * frame.mostDown)
                         : mcus * component.across * component.down;
    }
    if (const std::size_t band = next + 3 + 2 * count; band + 2 < file.size()) {
      const unsigned first = static_cast<unsigned char>(file[band]);
      const unsigned last = static_cast<unsigned char>(file[band + 1]);
      const bool isRefinement = static_cast<unsigned char>(file[band + 2]) >> 4 != 0;
      if (isRefinement && last >= first)
        scan *= 1 + (last - first + 1) / RefinedCoefficientsOfABlock;
    }
    blocks += std::max(scan, BlocksOfAScanAtLeast);
    return true;
  });
  return blocks;
}

template <class Save>
std::string Encode(const Texture& texture, Save save) {
  PrepareCodecs();
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
                            const_cast<Color32*>(texture.Pixels().data()), texture.Width(),
                            texture.Height(), 32, texture.Width() * 4, SDL_PIXELFORMAT_RGBA32),
                        &SDL_FreeSurface);
  std::string file;
  SDL_RWops stream{.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; }, .write = &Append};
  stream.hidden.unknown.data1 = &file;
  if (!surface || save(surface.get(), &stream) != 0) {
    Raise(ErrorKind::InvalidOperation, "cannot encode the texture: {}", SDL_GetError());
  }
  return file;
}

}  // namespace

Texture::Texture(int width, int height, Color32 fill)
    : _width(width), _height(height), _id(++s_lastId) {
  if (width < 1 || height < 1 || width > MaxSide || height > MaxSide) {
    Raise(ErrorKind::OutOfRange, "a texture's sides are from 1 to {}, not {} x {}", MaxSide, width,
          height);
  }
  _pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

Ref<Texture> Texture::Decode(std::string_view file) {
  const bool isPng = file.starts_with("\x89PNG");
  if ((!isPng && !file.starts_with("\xFF\xD8")) || file.size() > INT_MAX) {
    Raise(ErrorKind::Format, "not a PNG or JPEG image");
  }
  const std::optional<JpegFrame> frame = isPng ? std::nullopt : FirstJpegFrame(file);
  const std::optional<Sides> sides = isPng ? PngSides(file) : JpegSides(frame);
  if (!sides) Raise(ErrorKind::Format, "the image is damaged: its sides cannot be read");
  if (std::max(sides->width, sides->height) > MaxSide) {
    Raise(ErrorKind::Format, "the image has a side of more than {} pixels", MaxSide);
  }
  if (isPng) {
    if (std::min(sides->width, sides->height) == 0) {
      Raise(ErrorKind::Format, "the image is damaged: it has a side of 0 pixels");
    }
    const auto texture = Make<Texture>(sides->width, sides->height);
    ReadPngPixels(file, sides->width, texture->_pixels);
    return texture;
  }
  if (IsArithmeticCoded(frame->marker)) {
    Raise(ErrorKind::Format, "the image is arithmetic-coded, which is not supported");
  }
  if (const std::uint64_t blocks = JpegScanBlocks(file, *frame); blocks > MaxScanBlocks) {
    Raise(ErrorKind::Format, "the image's scans visit {} blocks of 8 x 8 pixels, more than {}",
          blocks, MaxScanBlocks);
  }
  PrepareCodecs();
  const Stream stream(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), &SDL_RWclose);
  Surface surface(IMG_LoadJPG_RW(stream.get()), &SDL_FreeSurface);
  if (surface && std::max(surface->w, surface->h) > MaxSide) {
    Raise(ErrorKind::Format, "the image has a side of more than {} pixels", MaxSide);
  }
  if (surface) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!surface) Raise(ErrorKind::Format, "the image is damaged: {}", SDL_GetError());

  const auto texture = Make<Texture>(surface->w, surface->h);
  for (std::ptrdiff_t y = 0; y < surface->h; ++y) {
    std::memcpy(&texture->_pixels[y * surface->w],
                static_cast<const char*>(surface->pixels) + y * surface->pitch,
                sizeof(Color32) * surface->w);
  }
  return texture;
}

std::string Texture::EncodeToPNG() const {
  return Encode(*this,
                [](SDL_Surface* from, SDL_RWops* to) { return IMG_SavePNG_RW(from, to, 0); });
}

std::string Texture::EncodeToJPG(int quality) const {
  return Encode(*this, [quality](SDL_Surface* from, SDL_RWops* to) {
    return IMG_SaveJPG_RW(from, to, 0, std::clamp(quality, 1, 100));
  });
}

std::span<Color32> Texture::EditPixels() {
  ++_revision;
  return _pixels;
}

std::optional<Texture::FileSides> Texture::ReadSides(std::string_view file) {
  return file.starts_with("\x89PNG")    ? PngSides(file)
         : file.starts_with("\xFF\xD8") ? JpegSides(FirstJpegFrame(file))
                                        : std::nullopt;
}

std::size_t Texture::IndexOf(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) {
    Raise(ErrorKind::OutOfRange, "({}, {}) is outside the {} x {} texture", x, y, _width, _height);
  }
  return static_cast<std::size_t>(_height - 1 - y) * _width + x;
}

}  // namespace Engine
