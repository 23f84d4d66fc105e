#include "framework/content/assets/bundle_naming.h"

#include <span>

#include "engine/core/text.h"

namespace DODuzuvozav::BundleNaming {
namespace {

constexpr auto IsUnder = &AssetBundleSetting::Matches;

std::string Flatten(std::span<const std::string_view> components) {
  std::string name(components.front());
  for (const std::string_view component : components.subspan(1)) name.append("_").append(component);
  return ToLower(name);
}

}  // namespace

// A folder setting matches as plain text, so "Atlas" also takes in "AtlasExtra".
std::string OfAsset(std::string_view path, const AssetBundleSetting& setting) {
  auto components = Split(path, '/');
  if (components.size() == 1) return std::string(path);
  if (IsUnder(path, setting.atlasFolder)) return Flatten(components);

  components.pop_back();
  if (IsVariant(path, setting)) {
    if (components.size() < 3) {
      Raise(ErrorKind::Argument, "'{}' is not of the form {}/<group>/<variant>/<file>", path,
            components.front());
    }
    const std::string variant = ToLower(components[2]);
    components.erase(components.begin() + 2);
    return Flatten(components) + "." + variant;
  }
  if (IsUnder(path, setting.remoteAssetsFolder) && components.size() > 3) components.resize(3);
  return Flatten(components);
}

std::string OfFolder(std::string_view path, const AssetBundleSetting& setting) {
  return OfAsset(fmt::format("{}{}Any", path, path.ends_with('/') ? "" : "/"), setting);
}

bool IsVariant(std::string_view path, const AssetBundleSetting& setting) {
  return path.find('/') != path.npos && !IsUnder(path, setting.atlasFolder) &&
         IsUnder(path, setting.variantsFolder);
}

std::string AssetName(std::string_view path) { return std::string(Split(path, '/').back()); }

}  // namespace DODuzuvozav::BundleNaming
