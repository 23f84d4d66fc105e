#include "framework/kernel/plugins/kq_plugin.h"

#include "engine/reflect/fields.h"

namespace DODuzuvozav {

void KQPluginBase::OnInitialize() { logger->Info("Initialize"); }

void KQPluginBase::OnDestroy() { logger->Info("Destroy"); }

std::optional<std::string> KQPluginBase::GetConfigJson() const {
  if (!config) return std::nullopt;
  return SaveFields(*config).ToJson();
}

}  // namespace DODuzuvozav
