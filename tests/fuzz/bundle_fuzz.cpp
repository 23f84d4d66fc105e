// Any bytes are either a bundle or a format error.
#include "engine/assets/bundles/bundle_file.h"
#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/core/error.h"

using namespace Engine;

namespace {

void ReadAll(std::string file) try {
  const BundleReader reader{SharedBytes(std::move(file))};
  for (std::size_t i = 0; i < reader.Count(); ++i) {
    const StoredAsset asset = reader.At(i);
    reader.Find(asset.name);
    const AssetBundleManifest manifest(reader.Read(asset));
    for (const std::string& name : manifest.GetAllAssetBundlesWithVariant()) {
      manifest.GetAllDependencies(name);
    }
  }
} catch (const Error& error) {
  if (error.Kind() != ErrorKind::Format) throw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  const std::string_view input(data, size);
  ReadAll(std::string(input));
  if (size < 3) return 0;

  // Checksums keep random bytes at the door, so the input is also packed and then spoilt.
  std::string file;
  BundleWriter writer("fuzz", static_cast<Compression>(static_cast<unsigned char>(data[0]) % 3),
                      [&file](std::string_view bytes) { file += bytes; });
  writer.Add({"b", ".txt", "", {{"path", "bundle", "asset"}}}, input.substr(3));
  writer.Add({std::string(input.substr(size / 2)), ".txt"}, input);
  writer.Finish();
  file[file.size() - 1 - static_cast<unsigned char>(data[1]) % file.size()] ^= data[2];
  ReadAll(std::move(file));
  return 0;
}
