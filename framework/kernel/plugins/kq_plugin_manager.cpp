#include "framework/kernel/plugins/kq_plugin_manager.h"

#include "framework/kernel/startup/kq_context.h"

namespace DODuzuvozav {

Ref<KQPluginManager> KQPluginManager::Instance() { return KQContext::Resolve<KQPluginManager>(); }

void KQPluginManager::Initialize() {
  _logger->Info("initialize");
  _pluginList = _container->ResolveAll<IKQPlugin>();
  ForEachPluginDo([this](IKQPlugin& plugin) {
    _logger->Debug("Initialize plugin -> {}", plugin.Id());
    plugin.OnInitialize();
  });
}

void KQPluginManager::Dispose() {
  _logger->Info("dispose");
  ForEachPluginDo(&IKQPlugin::OnDestroy);
  _pluginList.clear();
}

Ref<IKQPlugin> KQPluginManager::GetPluginById(std::string_view id) const {
  for (const Ref<IKQPlugin>& plugin : _pluginList) {
    if (plugin && plugin->Id() == id) return plugin;
  }
  return nullptr;
}

void KQPluginManager::ForEachPluginDo(const std::function<void(IKQPlugin&)>& action) const {
  for (const Ref<IKQPlugin>& plugin : std::vector(_pluginList)) {
    if (plugin) action(*plugin);
  }
}

}  // namespace DODuzuvozav
