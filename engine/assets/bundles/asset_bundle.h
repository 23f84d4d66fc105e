// An open bundle. It loads each asset once, and finds what a document refers to in itself and in
// the other open bundles. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/bundles/bundle_file.h"
#include "engine/assets/loaded_asset.h"
#include "engine/async/task.h"

namespace Engine {

class AssetBundle final : public Object {
 public:
  // Raises a format error when the file is not a whole bundle.
  explicit AssetBundle(SharedBytes file);
  ~AssetBundle() override;

  const std::string& Name() const { return _name; }

  // An asset's name is its file's, extension included.
  bool Contains(std::string_view assetName) const;

  // None when the bundle has no such asset or it is not a `type`. An asset that cannot be read
  // gives none after a console error that names it. An image is a `Sprite` when that is asked for,
  // and otherwise a `Texture`.
  Ref<Object> LoadAsset(std::string_view assetName, const TypeInfo& type);
  template <class T>
  Ref<T> LoadAsset(std::string_view assetName) {
    return LoadAsset(assetName, TypeOf<T>()).template As<T>();
  }

  // The same, with large files read on the thread pool; without any it is done on return. Gives
  // none when the bundle is closed meanwhile.
  Task<Ref<Object>> LoadAssetAsync(std::string assetName, const TypeInfo& type);

  // An asset's file, for a caller that needs no object. Fails as `LoadAsset` does.
  std::optional<std::string> ReadBytes(std::string_view assetName) const;

  // Closes the bundle, which then tests false.
  void Unload(bool destroyLoadedAssets);

  // Destroys every asset of any bundle, open or closed, to which nobody else has a handle.
  static void UnloadUnusedAssets();

  // Called when the file proves to be damaged.
  std::function<void()> onDamaged;

 private:
  std::optional<StoredAsset> Find(std::string_view assetName) const;
  std::string Read(const StoredAsset& stored) const;
  template <class Step>
  auto Guarded(std::string_view assetName, Step step) const;
  bool IsLoaded(const std::string& assetName) const;
  Ref<Object> Load(std::string_view assetName);
  Ref<Object> Resolve(const AssetReference& reference, const TypeInfo& wanted);
  AssetBundle* HolderOf(const AssetReference& reference);
  Task<> ReadAhead(StoredAsset stored);
  void OnDispose() override;

  std::optional<BundleReader> _reader;
  std::string _name;
  std::unordered_map<std::string, LoadedAsset> _loaded;
  // The documents being read, to catch one that leads back to itself.
  std::vector<std::string> _reading;
};

}  // namespace Engine
