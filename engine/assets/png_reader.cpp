#include "engine/assets/png_reader.h"

#include <csetjmp>
#include <new>
#include <string>

#include <png.h>

#include "engine/core/error.h"

namespace Engine {
namespace {

struct Reading {
  std::uint32_t width;
  std::span<Color32> pixels;
  std::string error;
  int lastPass = 0;
  bool isWhole = false;
};

Reading& ReadingOf(png_structp png) { return *static_cast<Reading*>(png_get_progressive_ptr(png)); }

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  static_cast<Reading*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Every kind of pixel becomes four channels of 8 bits, the transparent colour an alpha of 0.
void OnHeader(png_structp png, png_infop info) {
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  ReadingOf(png).lastPass = png_set_interlace_handling(png) - 1;
  png_read_update_info(png, info);
}

// Each pass of an interlaced image comes here for every row, with or without pixels of its own.
// Nothing after the last row is read: neither the rest of the compressed data nor a chunk.
void OnRow(png_structp png, png_bytep row, png_uint_32 index, int pass) {
  Reading& reading = ReadingOf(png);
  const std::size_t at = std::size_t{index} * reading.width;
  if (row) {
    png_progressive_combine_row(png, reinterpret_cast<png_bytep>(&reading.pixels[at]), row);
  }
  if (pass == reading.lastPass && at + reading.width == reading.pixels.size()) {
    reading.isWhole = true;
    png_longjmp(png, 1);
  }
}

// Holds nothing that a jump out of libpng would leave undestroyed: at an error, and at the last
// row, which stops the reader at once.
void Read(png_structp png, png_infop info, std::string_view file) {
  if (setjmp(png_jmpbuf(png))) return;
  png_process_data(png, info, reinterpret_cast<png_bytep>(const_cast<char*>(file.data())),
                   file.size());
}

}  // namespace

void ReadPngPixels(std::string_view file, std::uint32_t width, std::span<Color32> pixels) {
  Reading reading{width, pixels};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, &OnError, &OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw std::bad_alloc();
  }
  png_set_progressive_read_fn(png, &reading, &OnHeader, &OnRow, nullptr);
  // Text, colour profiles and the rest are passed over unread, and never inflated.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  Read(png, info, file);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!reading.error.empty()) Raise(ErrorKind::Format, "the image is damaged: {}", reading.error);
  if (!reading.isWhole) {
    Raise(ErrorKind::Format, "the image is damaged: it ends before its last row");
  }
}

}  // namespace Engine
