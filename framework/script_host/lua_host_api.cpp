/*
 * Declares the script host's types to the reflection module, with the attributes that mark the
 * installer and the two class hooks. Nothing is bound or called here; the declarations only record
 * types, names and member addresses for later use.
 */
#include "engine/assets/bundles/asset_bundle.h"
#include "engine/reflect/module.h"
#include "framework/kernel/startup/declarations.h"
#include "framework/script_host/binding_hooks.h"
#include "framework/script_host/lua_config.h"
#include "framework/script_host/lua_manager.h"
#include "framework/script_host/script_host_module.h"

namespace DODuzuvozav {

void DeclareLuaHost(Module& module) {
  module.Class<LuaConfig>("LuaConfig");
  module.Class<KQLuaBindingRuntimeInstaller, Installer>("KQLuaBindingRuntimeInstaller")
      .With(KQRootInstallerAttribute{});
  // The attribute carries the address of Setup, through which the start-up hands over the game
  // module's type. Without it the hook stays empty and its first use raises.
  module.Record<LuaBinder>("LuaBinder").With(KQClassHookAttribute{"LuaBinder", &LuaBinder::Setup});
  module.Record<DelegateFactory>("DelegateFactory")
      .With(KQClassHookAttribute{"DelegateFactory", &DelegateFactory::Setup});

  // The strings are the names that lookups go by, apart from the C++ ones: State, for instance, is
  // found as "LuaState".
  module.Class<LuaManager, KQComponent>("LuaManager")
      .StaticProperty<&LuaManager::Instance>("Instance")
      .Property<&LuaManager::State>("LuaState")
      .Method<&LuaManager::InitStart>("InitStart")
      .Method<&LuaManager::RestartMain>("RestartMain")
      .Method<&LuaManager::RestartLua>("RestartLua")
      .Method<&LuaManager::AddSearchBundle>("AddSearchBundle")
      .Method<&LuaManager::ClearSearchBundle>("ClearSearchBundle")
      .Method<&LuaManager::DoFile>("DoFile")
      .Method<&LuaManager::FindFile>("FindFile")
      .Method<&LuaManager::GetFunction>("GetFunction")
      .Method<&LuaManager::CallFunction>("CallFunction")
      .Method<&LuaManager::NewTable>("NewTable")
      .Method<&LuaManager::LuaGC>("LuaGC")
      .Method<&LuaManager::Close>("Close")
      .Method<&LuaManager::AttachProfiler>("AttachProfiler")
      .Method<&LuaManager::DetachProfiler>("DetachProfiler");
}

}  // namespace DODuzuvozav
