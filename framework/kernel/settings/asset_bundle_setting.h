// The settings record of the asset side: folders, manifest names and bundle-name prefixes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/kernel/settings/kq_setting.h"

namespace DODuzuvozav {

class AssetBundleSetting final : public Object, public IKQSetting, public IKQPostDeserialized {
 public:
  // Resolved on first use, which must be on the main thread.
  static const Ref<AssetBundleSetting>& Instance();

  // Whether assets come from the project's files instead of bundles. It can be set only under the
  // editor profile.
  static bool SimulateAssetBundleInEditor();
  static void SetSimulateAssetBundleInEditor(bool simulate);

  void PostDeserialize() override;
  // Gives the usual name to each thing that every package has, where the document gives none.
  void FillMissingNames();

  // Whether the path or name begins with a folder or prefix setting, as plain text. An empty
  // setting means that the game has no such content, and matches nothing.
  static bool Matches(std::string_view text, std::string_view setting) {
    return !setting.empty() && text.starts_with(setting);
  }
  bool IsRemoteBundle(std::string_view name) const { return Matches(name, remoteBundlePrefix); }

  bool useChunkBasedCompression = false;
  std::string assetBundleFolder;
  std::string assetBundleUploadFolder;
  std::string assetBundleFiles;
  std::string assetBundleRemoteFiles;
  std::string assetBundleBuildInfo;
  std::string assetBundleCompareInfo;
  std::string bundleManifestName;
  std::string luaBundleManifestName;
  std::string remoteBundleManifestName;
  std::string luaFileExtension;
  std::string remoteBundlePrefix;
  std::string variantsBundlePrefix;
  std::string luaBundlePrefix;
  std::string luaBindingBundleName;
  std::string luaTempFolder;
  std::string buildInfoFolder;
  std::string luaPath;
  std::string frameworkLuaPath;
  std::string luaEditorDebugFile;
  std::string luaBindingPath;
  std::string gameAssetsPath;
  std::string gameResourcesPath;
  std::string localAssetsFolder;
  std::string remoteAssetsFolder;
  std::string atlasFolder;
  std::string textureFolder;
  std::string effectFolder;
  std::string demoFolder;
  std::string developingFolder;
  std::string animationFolder;
  std::string materialFolder;
  std::string variantsFolder;
  std::vector<std::string> defaultVariantsInEditor;
  std::vector<std::string> packedRemoteBundlePrefix;
  std::vector<std::string> packedRemoteBundle;
  std::vector<std::string> localRemoteBundle;
  std::vector<std::string> remoteDependencyWhiteList;
};

}  // namespace DODuzuvozav
