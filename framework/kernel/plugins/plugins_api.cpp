#include "engine/reflect/module.h"
#include "framework/kernel/kernel_module.h"
#include "framework/kernel/plugins/kq_plugin_manager.h"

namespace DODuzuvozav {

void DeclarePlugins(Module& module) {
  module.Class<KQPluginBase>("KQPluginBase")
      .Implements<IKQPlugin>()
      .Inject<&KQPluginBase::logger>()
      .Inject<&KQPluginBase::Container>()
      .Property<&KQPluginBase::Id, &KQPluginBase::SetId>("Id")
      .Method<&KQPluginBase::GetConfigJson>("GetConfigJson");

  module.Class<KQPluginManager>("KQPluginManager")
      .Implements<IDisposable>()
      .Inject<&KQPluginManager::_logger>()
      .Inject<&KQPluginManager::_container>()
      .Constructor<>()
      .StaticProperty<&KQPluginManager::Instance>("Instance")
      .Method<&KQPluginManager::GetPluginById>("GetPluginById");
}

}  // namespace DODuzuvozav
