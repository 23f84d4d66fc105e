/*
 * Rebuilds three sorted lists of names at each call: the bundles loaded, the requests in use, and
 * those released but still cached.
 */
#include "framework/content/assets/asset_display_in_editor.h"

#include <algorithm>

namespace DODuzuvozav {

void AssetDisplayInEditor::Display(const AssetManager::RequestDict& loadRequestDict,
                                   const AssetManager::BundleDict& loadedAssetBundleDict) {
  // Pointers to the members, so that the loops clear and sort the lists themselves.
  const auto lists = {&_loadedBundles, &_loadedAssets, &_unloadedAssets};
  for (auto* list : lists) list->clear();
  for (const auto& [name, info] : loadedAssetBundleDict) _loadedBundles.push_back(name);
  for (const auto& [path, request] : loadRequestDict) {
    (request->IsUnloaded() ? _unloadedAssets : _loadedAssets).push_back(path);
  }
  for (auto* list : lists) std::ranges::sort(*list);
}

}  // namespace DODuzuvozav
