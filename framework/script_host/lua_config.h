// The configuration of the Lua binding layer, and the installer that fills it from the settings.
#pragma once

#include <string>
#include <vector>

#include "engine/inject/container.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class LuaConfig final : public Object {
 public:
  static Ref<LuaConfig> Instance();

  // The binding layer's own script folder.
  std::string luaBindingDir() const;

  bool openLuaSocket = false;
  bool openLuaDebugger = false;
  std::string luaDir;
  std::string saveDir;
  std::string luaApiDir;
  std::string luaLangDir;
  std::string baseLuaDir;
  std::string luaBindingHomeDir;
  std::string kqLuaDir;
  std::vector<std::string> extraLuaRealDirs;
  std::vector<std::string> extraLuaPkgDirs;
};

class KQLuaBindingRuntimeInstaller final : public Installer {
 public:
  void InstallBindings(Container& container) override;
};

}  // namespace DODuzuvozav
