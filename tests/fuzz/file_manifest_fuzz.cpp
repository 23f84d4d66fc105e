// Any text is either a format error or a manifest whose files stay inside their folder.
#include <cstdlib>

#include "engine/core/error.h"
#include "engine/device/files.h"
#include "framework/content/patch/file_manifest.h"

using namespace DODuzuvozav;

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  const std::string_view text(data, size);
  AssetBundleBuildInfo{text}.ToString();
  AssetBundleFileManifest manifest;
  try {
    manifest.Initialize(text);
  } catch (const Error& error) {
    if (error.Kind() != ErrorKind::Format) throw;
  }
  for (const auto& [name, info] : manifest.FileInfoDict) {
    if (!Files::IsSafeName(info.SignedFileName) ||
        AssetBundleFileInfo(info.ToString()).SignedFileName != info.SignedFileName) {
      std::abort();
    }
  }
  return 0;
}
