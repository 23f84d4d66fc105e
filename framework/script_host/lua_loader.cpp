#include "framework/script_host/lua_loader.h"

#include "engine/core/text.h"
#include "engine/device/application.h"
#include "engine/device/files.h"
#include "framework/kernel/game_settings/game_settings.h"
#include "framework/kernel/settings/asset_bundle_setting.h"

namespace DODuzuvozav {

std::string LuaLoader::KeyOf(std::string_view bundleName, std::string_view prefix) {
  return ReplaceAll(bundleName, prefix, "");
}

std::string LuaLoader::AssetNameOf(std::string_view fileName) {
  return WithExtension(ReplaceAll(fileName, "/", "_")) + ".bytes";
}

LuaLoader::LuaLoader() : _beZip(!AssetBundleSetting::SimulateAssetBundleInEditor()) {}

void LuaLoader::AddSearchBundle(std::string_view bundleName, Ref<AssetBundle> bundle) {
  _zipMap[KeyOf(bundleName, AssetBundleSetting::Instance()->luaBundlePrefix)] = std::move(bundle);
}

std::optional<std::string> LuaLoader::ReadFile(std::string_view fileName) {
  if (GameSettings::IsCheatingUser()) {
    const auto path = fmt::format("{}/Lua/{}.lua", Application::PersistentDataPath(), fileName);
    if (auto script = Files::ReadIfExists(path)) return script;
  }
  return _beZip ? ReadZipFile(fileName) : LuaFileLoader::ReadFile(fileName);
}

std::optional<std::string> LuaLoader::ReadZipFile(std::string_view fileName) const {
  const std::size_t slash = fileName.find('/');
  if (slash != fileName.npos && slash > 0 && _zipMap.contains(ToLower(fileName.substr(0, slash)))) {
    fileName.remove_prefix(slash + 1);
  }
  const std::string assetName = AssetNameOf(fileName);
  for (const auto& [key, bundle] : _zipMap) {
    if (bundle && bundle->Contains(assetName)) return bundle->ReadBytes(assetName);
  }
  return std::nullopt;
}

}  // namespace DODuzuvozav
