/*
 * Builds PNG and JPEG bytes by hand, so that a test can claim large sides or many scans with
 * little data. PNG parts nest: compressed data goes into a chunk, and chunks into the whole image.
 * The JPEG builders write their segments directly and repeat one short scan.
 */
#include "tests/support/image_files.h"

#include <zlib.h>

namespace Testing {

using namespace std::string_literals;

std::string BigEndian(std::uint32_t value, int count) {
  std::string bytes;
  // Starts from the highest byte wanted: 258 in two bytes is shifted by 8, then 0, giving 1 and 2.
  // Bits above `count` bytes are dropped.
  for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) bytes += char(value >> shift);
  return bytes;
}

std::uint32_t Crc32(std::string_view bytes) {
  return crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}

std::string Compressed(std::string_view bytes) {
  std::string compressed(compressBound(bytes.size()), '\0');
  // Goes in as the room available and comes back as the length used.
  uLongf size = compressed.size();
  compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
            reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), 9);
  return compressed.substr(0, size);
}

// After a full flush the compressor starts afresh, so that one block of zeros serves many times.
std::string RunningOn(std::string_view row, int megabytes) {
  z_stream stream{};
  deflateInit(&stream, 9);
  const auto flushed = [&](std::string in) {
    std::string out(in.size() + 1024, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(in.data());
    stream.avail_in = in.size();
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = out.size();
    // The flush also ends on a whole byte, so pieces can be joined as strings. The stream is never
    // finished, so the data carries no end mark or checksum.
    deflate(&stream, Z_FULL_FLUSH);
    return out.substr(0, out.size() - stream.avail_out);
  };
  std::string data = flushed(std::string(row));
  const std::string megabyte = flushed(std::string(1 << 20, '\0'));
  deflateEnd(&stream);
  for (int i = 0; i < megabytes; ++i) data += megabyte;
  return data;
}

std::string PngChunk(std::string_view type, std::string_view data) {
  const std::string chunk = std::string(type) + std::string(data);
  // The length counts the data alone, while the checksum covers the type as well.
  return BigEndian(data.size(), 4) + chunk + BigEndian(Crc32(chunk), 4);
}

std::string PngOf(std::uint32_t width, std::uint32_t height, std::string_view kind,
                  std::string_view data, std::string_view before) {
  // The two zeros are the compression and filter methods, which stand between colour type and
  // interlace. The `s` suffix keeps them, as a plain literal would end at the first.
  const std::string header = BigEndian(width, 4) + BigEndian(height, 4) +
                             std::string(kind.substr(0, 2)) + "\0\0"s + std::string(kind.substr(2));
  return "\x89PNG\r\n\x1A\n" + PngChunk("IHDR", header) + std::string(before) +
         PngChunk("IDAT", data) + PngChunk("IEND", "");
}

std::string EmptyScans(std::uint16_t width, std::uint16_t height, int scans, char frame,
                       bool refine) {
  std::string jpeg = "\xFF\xD8\xFF\xDB\0\x43\0"s + std::string(64, '\1');
  jpeg += "\xFF"s + frame + "\0\x0B\x08"s + BigEndian(height, 2) + BigEndian(width, 2) +
          "\x01\x01\x11\0"s;
  jpeg += "\xFF\xC4\0\x14\x10\x01"s + std::string(15, '\0') + "\xE0";
  // Blocks are counted in runs of 16384, rounded up, and each run takes 15 bits: the code and 14
  // zero bits of extra length. Sides of 2048 give 65536 blocks, 4 runs and 60 bits, so 8 bytes.
  const std::size_t runs = ((width + 7) / 8 * ((height + 7) / 8) + 16383) / 16384;
  for (int i = 0; i < scans; ++i) {
    jpeg += "\xFF\xDA\0\x08\x01\x01\0\x01\x3F"s + (refine ? '\x10' : '\0') +
            std::string((runs * 15 + 7) / 8, '\0');
  }
  return jpeg + "\xFF\xD9";
}

// Components are numbered from 1 in the order of `factors`, and `taken` holds those numbers, not
// indexes.
std::string DcScans(std::uint16_t width, std::uint16_t height, std::string_view factors,
                    std::string_view taken, int scans) {
  std::string frame = "\x08"s + BigEndian(height, 2) + BigEndian(width, 2) + char(factors.size());
  for (std::size_t i = 0; i < factors.size(); ++i) {
    frame += std::string{char(i + 1), factors[i], '\0'};
  }
  std::string scan = std::string(1, char(taken.size()));
  for (const char id : taken) scan += std::string{id, '\0'};
  scan += "\0\0\0"s;
  std::string jpeg = "\xFF\xD8\xFF\xDB\0\x43\0"s + std::string(64, '\1');
  jpeg += "\xFF\xC2" + BigEndian(2 + frame.size(), 2) + frame;
  jpeg += "\xFF\xC4\0\x14\0\x01"s + std::string(16, '\0');
  for (int i = 0; i < scans; ++i) {
    // Each code is a single 0 bit for an unchanged DC value, so the eight bytes serve 64 blocks,
    // whatever the sides.
    jpeg += "\xFF\xDA" + BigEndian(2 + scan.size(), 2) + scan + std::string(8, '\0');
  }
  return jpeg + "\xFF\xD9";
}

}  // namespace Testing
