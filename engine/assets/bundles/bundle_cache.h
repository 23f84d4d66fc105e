// Unpacked copies of tightly compressed bundles, each in the file "<folder>/<name>/<hash>".
#pragma once

#include <string>
#include <string_view>

#include "engine/assets/bundles/asset_bundle.h"

namespace Engine::BundleCache {

// Under the persistent data folder; created if it can be.
std::string Folder();

// Opens the copy when there is one. Otherwise it opens `file`, and a worker makes the copy for the
// next time. A damaged copy is deleted. A copy that a link takes elsewhere is not used. The name is
// `fileName` without its extension.
Ref<AssetBundle> Open(std::string_view fileName, std::string_view hash, const SharedBytes& file);

void ClearAllCachedVersions(std::string_view name);

}  // namespace Engine::BundleCache
