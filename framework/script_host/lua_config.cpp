/*
 * Binds the LuaConfig as a single object and copies the settings into it when the container
 * creates it. The values are a snapshot: a setting changed later does not reach a configuration
 * already made.
 */
#include "framework/script_host/lua_config.h"

#include "framework/kernel/settings/doduzuvozav_setting.h"
#include "framework/kernel/startup/kq_context.h"

namespace DODuzuvozav {
namespace {

void FillFromSettings(Container& container, Object& made) {
  const auto setting = container.Resolve<DODuzuvozavSetting>();
  auto& config = static_cast<LuaConfig&>(made);
  config.openLuaSocket = setting->openLuaSocket;
  config.openLuaDebugger = setting->openLuaDebugger;
  config.luaDir = setting->luaDir;
  config.saveDir = setting->generatedLuaWrapPath;
  config.luaLangDir = setting->generatedLuaLanguagePath;
  config.baseLuaDir = setting->generatedLuaInjectionPath;
  config.luaBindingHomeDir = setting->luaBindingHomeDir;
  config.kqLuaDir = setting->kqLuaDir;
}

}  // namespace

Ref<LuaConfig> LuaConfig::Instance() { return KQContext::Resolve<LuaConfig>(); }

std::string LuaConfig::luaBindingDir() const {
  // An empty home gives "Lua"; "a/b" and "a/b/" both give "a/b/Lua".
  const bool needsSeparator = !luaBindingHomeDir.empty() && !luaBindingHomeDir.ends_with('/');
  return luaBindingHomeDir + (needsSeparator ? "/Lua" : "Lua");
}

void KQLuaBindingRuntimeInstaller::InstallBindings(Container& container) {
  // An earlier binding wins, and its configuration is not filled from the settings here.
  if (container.HasBinding(TypeOf<LuaConfig>())) return;
  container.Bind<LuaConfig>().In(Binding::Scope::Single).OnCreated(&FillFromSettings);
}

}  // namespace DODuzuvozav
