// Starts, finds and stops the bound plugins.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "framework/kernel/plugins/kq_plugin.h"

namespace DODuzuvozav {

class KQPluginManager : public Object, public IDisposable {
 public:
  static Ref<KQPluginManager> Instance();

  // An error from a plugin reaches the caller, and the later plugins are left as they are.
  void Initialize();
  void Dispose() override;

  Ref<IKQPlugin> GetPluginById(std::string_view id) const;
  void ForEachPluginDo(const std::function<void(IKQPlugin&)>& action) const;

 private:
  friend void DeclarePlugins(Module& module);

  Ref<IKQLogger> _logger;
  Ref<Container> _container;
  std::vector<Ref<IKQPlugin>> _pluginList;
};

}  // namespace DODuzuvozav
