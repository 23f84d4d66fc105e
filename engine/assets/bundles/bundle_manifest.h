// Every bundle of a build, with the bundles that it refers to. A name may end in ".variant".
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"

namespace Engine {

class AssetBundleManifest final : public Asset {
 public:
  using Dependencies = std::map<std::string, std::set<std::string>, std::less<>>;

  // Its name in the bundle that holds it.
  static constexpr std::string_view AssetName = "AssetBundleManifest";

  // The first line lists the bundles that have a variant. Each further one is a bundle and its
  // direct dependencies. Names are separated by '|', and one that is not a plain name is a format
  // error.
  explicit AssetBundleManifest(std::string_view text);
  static std::string ToText(const Dependencies& bundles, const std::set<std::string>& variants);

  // Direct or not, without the bundle itself. Any variant of a bundle may stand in for another, so
  // what each of them needs is included.
  std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;
  // In the order of their names.
  std::vector<std::string> GetAllAssetBundlesWithVariant() const {
    return {_variants.begin(), _variants.end()};
  }

 private:
  Dependencies _bundles;
  std::set<std::string> _variants;
};

// The name up to its first dot.
inline std::string_view WithoutVariant(std::string_view bundleName) {
  return bundleName.substr(0, bundleName.find('.'));
}

}  // namespace Engine
