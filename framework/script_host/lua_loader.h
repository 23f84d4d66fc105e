// Finds the game's scripts: in the tester folder for a debug user, then in the script bundles.
#pragma once

#include "engine/assets/bundles/asset_bundle.h"
#include "engine/core/ordered_map.h"
#include "engine/script/state/lua_file_loader.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class LuaLoader final : public LuaFileLoader {
 public:
  // The key that a script bundle is registered under: its name without the Lua bundle prefix.
  static std::string KeyOf(std::string_view bundleName, std::string_view prefix);
  // The name of a script's asset, from its module path without the bundle's own folder.
  static std::string AssetNameOf(std::string_view fileName);

  LuaLoader();

  // A key that is registered already keeps its place in the search order.
  void AddSearchBundle(std::string_view bundleName, Ref<AssetBundle> bundle);
  void ClearSearchBundle() { _zipMap.clear(); }

  std::optional<std::string> ReadFile(std::string_view fileName) override;
  std::optional<std::string> ReadZipFile(std::string_view fileName) const;

 private:
  bool _beZip;
  OrderedMap<std::string, Ref<AssetBundle>> _zipMap;
};

}  // namespace DODuzuvozav
