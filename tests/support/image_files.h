// Image files made byte by byte, for the decoders' bounds: few bytes that ask for much work.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Testing {

std::string BigEndian(std::uint32_t value, int count);
std::uint32_t Crc32(std::string_view bytes);

// Compressed as a PNG's data is.
std::string Compressed(std::string_view bytes);
// The compressed data of `row`, which runs on with `megabytes` of zeros, in about a kilobyte each.
std::string RunningOn(std::string_view row, int megabytes);

std::string PngChunk(std::string_view type, std::string_view data);
// A PNG whose header holds these sides and `kind`, its bit depth, colour type and interlace, and
// whose compressed data is `data`. `before` stands between the header and the data.
std::string PngOf(std::uint32_t width, std::uint32_t height, std::string_view kind,
                  std::string_view data, std::string_view before = "");

// A grey progressive image of these sides made of nothing but `scans` scans of its finer
// coefficients, each of a few bytes, with a frame header of the kind `frame`. The one code of the
// table, a single 0 bit, ends the bands of the next 16384 blocks. Scans that refine the
// coefficients visit each of them in every block.
std::string EmptyScans(std::uint16_t width, std::uint16_t height, int scans, char frame = '\xC2',
                       bool refine = false);
// The same with a component for each of `factors`, its sampling factors, and first scans of their
// DC coefficients that each take the components `taken`, each of a few bytes.
std::string DcScans(std::uint16_t width, std::uint16_t height, std::string_view factors,
                    std::string_view taken, int scans);

}  // namespace Testing
