/*
 * Turns the manifest's text into a map from each bundle to its direct dependencies, and such a map
 * back into text. GetAllDependencies follows the map from one bundle to everything it can lead to,
 * and widens the search to all variants of a bundle that has them.
 */
#include "engine/assets/bundles/bundle_manifest.h"

#include <span>

#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/device/files.h"

namespace Engine {

// Each name comes to stand in a path or an address when its bundle is opened, so only a plain name
// is taken.
AssetBundleManifest::AssetBundleManifest(std::string_view text) {
  const auto lines = Split(text, '\n');
  const auto checked = [&](std::size_t line, std::string_view name) {
    if (!Files::IsSafeName(name)) {
      Raise(ErrorKind::Format, "line {}: the bundle name '{}' is not a plain name", line + 1, name);
    }
    return std::string(name);
  };
  for (const std::string_view name : Split(lines.front(), '|')) {
    if (!name.empty()) _variants.emplace(checked(0, name));
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const auto names = Split(lines[i], '|');
    // Makes an entry even for a bundle without dependencies. Two lines for the same bundle are
    // merged.
    auto& dependencies = _bundles[checked(i, names.front())];
    for (const std::string_view name : std::span(names).subspan(1)) {
      dependencies.emplace(checked(i, name));
    }
  }
}

std::string AssetBundleManifest::ToText(const Dependencies& bundles,
                                        const std::set<std::string>& variants) {
  std::string text;
  // The text is empty only before the first name, so the separator goes between names.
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
  // Starts with the bundle itself, so a cycle that leads back does not list it. The views point
  // into the map and not into `all`, whose strings move as it grows.
  std::set<std::string_view> seen{bundleName};
  const auto addDirect = [&](Dependencies::const_iterator bundle) {
    if (bundle == _bundles.end()) return;
    for (const std::string& dependency : bundle->second) {
      if (seen.insert(dependency).second) all.push_back(dependency);
    }
  };

  addDirect(_bundles.find(bundleName));
  // `all` is both the result and the queue. It grows during the loop, hence the index in place of
  // an iterator.
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (!_variants.contains(all[i])) {
      addDirect(_bundles.find(all[i]));
      continue;
    }
    // The dot keeps other bundles out: "ui.hd" gives "ui.", which matches "ui.sd" but not
    // "uikit.hd". Names with a common prefix are neighbours in the sorted map.
    const std::string prefix = std::string(WithoutVariant(all[i])) + '.';
    for (auto variant = _bundles.lower_bound(prefix);
         variant != _bundles.end() && variant->first.starts_with(prefix); ++variant) {
      addDirect(variant);
    }
  }
  return all;
}

}  // namespace Engine
