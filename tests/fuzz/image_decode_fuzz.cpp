// Any bytes are an image or a format error, and the decoders read no further than their input.
#include "engine/assets/texture.h"
#include "engine/core/error.h"

using namespace Engine;

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  try {
    Texture::Decode(std::string_view(data, size));
  } catch (const Error& error) {
    if (error.Kind() != ErrorKind::Format) throw;
  }
  return 0;
}
