// Which file of a project goes into which bundle. Making the plan checks the project.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/assets/bundles/bundle_manifest.h"
#include "engine/reflect/data_node.h"
#include "tools/pack/project.h"

namespace DODuzuvozav::Packer {

class BundlePlan {
 public:
  explicit BundlePlan(const Project& project);

  // Builds each bundle in turn, in the order of their names, as it is to be stored.
  void Build(const std::function<void(const std::string& name, std::string_view file)>& take) const;

 private:
  struct Entry {
    AssetRecord record;
    // Relative to the project. For an atlas it is the folder, and `images` are its files.
    std::string file;
    std::vector<std::string> images;
  };
  using Bundle = std::map<std::string, Entry>;

  void AddScripts();
  void AddAssets();
  void AddAsset(const std::string& path, const std::string& format);
  void Add(const std::string& bundleName, AssetRecord record, const std::string& file);
  void AddReferences(const std::string& bundleName, Entry& entry, const DataNode& node);
  std::string SettingsOf(const std::string& image) const;
  void WriteAtlas(const Entry& entry, BundleWriter& writer) const;

  const Project& _project;
  std::map<std::string, Bundle> _bundles;
  // By asset path.
  std::map<std::string, AssetReference> _places;
  AssetBundleManifest::Dependencies _dependencies;
  std::set<std::string> _variants;
};

}  // namespace DODuzuvozav::Packer
