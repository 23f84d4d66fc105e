// The rules that give every asset path its bundle. The game and the packer share them.
#pragma once

#include <string>
#include <string_view>

#include "framework/kernel/settings/asset_bundle_setting.h"

namespace DODuzuvozav::BundleNaming {

// Raises an argument error for a variants path of fewer than four components.
std::string OfAsset(std::string_view path, const AssetBundleSetting& setting);
// The bundle of the files directly in the folder.
std::string OfFolder(std::string_view path, const AssetBundleSetting& setting);

// Whether the path's bundle has a variant.
bool IsVariant(std::string_view path, const AssetBundleSetting& setting);

// The asset's name in its bundle.
std::string AssetName(std::string_view path);

}  // namespace DODuzuvozav::BundleNaming
