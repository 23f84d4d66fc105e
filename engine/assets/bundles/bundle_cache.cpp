/*
 * Spares later openings the work of decompression by keeping a plain copy of a bundle on disk.
 * Open tries the copy first; failing that, it serves the caller from the given bytes at once and
 * leaves the copying to the thread pool. The name and the hash become parts of a path, so both are
 * tested before one is built from them.
 */
#include "engine/assets/bundles/bundle_cache.h"

#include <filesystem>

#include "engine/core/console.h"
#include "engine/device/application.h"
#include "engine/device/files.h"

namespace Engine::BundleCache {
namespace {

namespace fs = std::filesystem;

std::string Root() { return Application::PersistentDataPath() + "/BundleCache"; }

// Nothing is deleted through a link.
void Remove(const std::string& path) {
  std::error_code ignored;
  if (Files::IsWhereWritten(path, Application::PersistentDataPath())) fs::remove_all(path, ignored);
}

void Unpack(const BundleReader& bundle, const std::string& path) {
  bool anyCompressed = false;
  for (std::size_t i = 0; i < bundle.Count() && !anyCompressed; ++i) {
    anyCompressed = bundle.At(i).compression != Compression::None;
  }
  // With nothing compressed a copy would save no decompression, so none is made.
  if (!anyCompressed) return;

  Files::RemoveLeftovers(fs::path(path).parent_path(), Application::PersistentDataPath());
  Files::DurableFile copy(path);
  BundleWriter writer(bundle.Name(), Compression::None,
                      [&copy](std::string_view bytes) { copy.Append(bytes); });
  for (std::size_t i = 0; i < bundle.Count(); ++i) {
    const StoredAsset asset = bundle.At(i);
    writer.Add(asset, bundle.Read(asset));
  }
  writer.Finish();
  // Must follow Finish, which writes the table and the footer that a reader needs to open the
  // copy.
  copy.Commit();
}

}  // namespace

std::string Folder() {
  std::error_code ignored;
  fs::create_directory(Root(), ignored);
  return Root();
}

Ref<AssetBundle> Open(std::string_view fileName, std::string_view hash, const SharedBytes& file) {
  // "ui.hd.bundle" gives "ui.hd". Without a dot, rfind gives npos and the whole name is kept.
  const std::string_view name = fileName.substr(0, fileName.rfind('.'));
  if (!Files::IsSafeName(name) || !Files::IsSafeName(hash)) return Make<AssetBundle>(file);

  const std::string path = fmt::format("{}/{}/{}", Root(), name, hash);
  // A copy that a link takes elsewhere is left as it is: it is neither read, written nor removed.
  if (!Files::IsWhereWritten(path, Application::PersistentDataPath())) {
    return Make<AssetBundle>(file);
  }
  if (Files::Exists(path)) {
    try {
      const auto bundle = Make<AssetBundle>(SharedBytes::OfFile(path));
      bundle->onDamaged = [path] { Remove(path); };
      return bundle;
    } catch (const Error&) {
      // Control then goes on to the post below, which makes the copy anew.
      Remove(path);
    }
  }
  // The reader is built here and not in the worker, so a file that is no bundle raises its error
  // from this call.
  ThreadPool::Post([bundle = BundleReader(file), path] {
    try {
      Unpack(bundle, path);
    } catch (const std::exception& error) {
      Console::Warn(fmt::format("Cannot cache the bundle {}: {}", bundle.Name(), error.what()));
    }
  });
  return Make<AssetBundle>(file);
}

void ClearAllCachedVersions(std::string_view name) {
  if (Files::IsSafeName(name)) Remove(fmt::format("{}/{}", Root(), name));
}

}  // namespace Engine::BundleCache
