// Lists what the asset manager holds, for inspection under the editor profile.
#pragma once

#include <string>
#include <vector>

#include "framework/content/assets/asset_manager.h"

namespace DODuzuvozav {

class AssetDisplayInEditor final : public Behaviour {
 public:
  void Display(const AssetManager::RequestDict& loadRequestDict,
               const AssetManager::BundleDict& loadedAssetBundleDict);

 private:
  friend void DeclareAssetManager(Module& module);

  // All are sorted.
  std::vector<std::string> _loadedBundles;
  std::vector<std::string> _loadedAssets;
  std::vector<std::string> _unloadedAssets;
};

}  // namespace DODuzuvozav
