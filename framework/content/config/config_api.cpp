/*
 * Shows the configuration loader to scripts as one class. A script takes the loader from
 * `Instance` and calls the listed methods by the names given here. These names are what scripts
 * depend on, so renaming a C++ method leaves them working while the text stays.
 */
#include "engine/reflect/module.h"
#include "engine/script/lua_awaitable.h"
#include "framework/content/config/config_file_loader.h"
#include "framework/content/content_module.h"

namespace DODuzuvozav {

void DeclareConfig(Module& module) {
  using C = ConfigFileLoader;
  module.Class<C, KQComponent>("ConfigFileLoader")
      .StaticProperty<&C::Instance>("Instance")
      .Method<&C::Initialize>("Initialize")
      .Method<&C::InitializeParams>("InitializeParams")
      .Method<&C::SetMaxLoadingFileCount>("SetMaxLoadingFileCount")
      .Method<&C::LoadManifest>("LoadManifest")
      .Method<&C::LoadAllConfig>("LoadAllConfig")
      .Method<&C::UpdateConfig>("UpdateConfig")
      .Method<&C::LoadLocalConfig>("LoadLocalConfig")
      .Method<&C::GetOriginConfig>("GetOriginConfig")
      .Method<&C::DeleteUnusedFiles>("DeleteUnusedFiles")
      .Method<&C::Send>("Send")
      .Method<&C::Restart>("Restart");
}

}  // namespace DODuzuvozav
