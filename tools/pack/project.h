// A game's project folder: its settings and its files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/content/assets/encrypt_utility.h"
#include "framework/kernel/settings/asset_bundle_setting.h"

namespace DODuzuvozav::Packer {

class Project {
 public:
  explicit Project(std::string folder);

  const AssetBundleSetting& Setting() const { return *_setting; }
  // None when the bundles are plain.
  const std::optional<EncryptUtility::Key>& BundleKey() const { return _bundleKey; }

  // The files below a folder of the project, relative to it and sorted, without hidden ones.
  std::vector<std::string> List(std::string_view subfolder) const;
  std::string Path(std::string_view file) const;
  std::string Read(std::string_view file) const;
  // The bytes that the package holds of the file. The configuration document is written again from
  // its records, less those that only the build tools read, since they hold the signing secrets.
  std::string ReadShipped(std::string_view file) const;

  // `file` is relative to the project.
  [[noreturn]] void Reject(std::string_view file, std::string_view reason) const;
  void Skip(std::string_view file) const;

 private:
  std::string _folder;
  std::string _shippedConfig;
  Ref<AssetBundleSetting> _setting = Make<AssetBundleSetting>();
  std::optional<EncryptUtility::Key> _bundleKey;
};

// Whether a manifest line and a signed name can hold the name.
bool IsManifestName(std::string_view name);

}  // namespace DODuzuvozav::Packer
