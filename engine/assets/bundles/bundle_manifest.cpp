#include "engine/assets/bundles/bundle_manifest.h"

#include <span>

#include "engine/core/text.h"

namespace Engine {

AssetBundleManifest::AssetBundleManifest(std::string_view text) {
  const auto lines = Split(text, '\n');
  for (const std::string_view name : Split(lines.front(), '|')) {
    if (!name.empty()) _variants.emplace(name);
  }
  for (const std::string_view line : std::span(lines).subspan(1)) {
    if (line.empty()) continue;
    const auto names = Split(line, '|');
    auto& dependencies = _bundles[std::string(names.front())];
    for (std::size_t i = 1; i < names.size(); ++i) dependencies.emplace(names[i]);
  }
}

std::string AssetBundleManifest::ToText(const Dependencies& bundles,
                                        const std::set<std::string>& variants) {
  std::string text;
  for (const std::string& name : variants) text.append(text.empty() ? "" : "|").append(name);
  text += '\n';
  for (const auto& [bundle, dependencies] : bundles) {
    text += bundle;
    for (const std::string& dependency : dependencies) text.append("|").append(dependency);
    text += '\n';
  }
  return text;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(
    std::string_view bundleName) const {
  std::vector<std::string> all;
  std::set<std::string_view> seen{bundleName};
  const auto addDirect = [&](Dependencies::const_iterator bundle) {
    if (bundle == _bundles.end()) return;
    for (const std::string& dependency : bundle->second) {
      if (seen.insert(dependency).second) all.push_back(dependency);
    }
  };

  addDirect(_bundles.find(bundleName));
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!_variants.contains(all[i])) {
      addDirect(_bundles.find(all[i]));
      continue;
    }
    const std::string prefix = std::string(WithoutVariant(all[i])) + '.';
    for (auto variant = _bundles.lower_bound(prefix);
         variant != _bundles.end() && variant->first.starts_with(prefix); ++variant) {
      addDirect(variant);
    }
  }
  return all;
}

}  // namespace Engine
