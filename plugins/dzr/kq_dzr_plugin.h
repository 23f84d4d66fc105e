// The plugin "DZR": the identity of this install, and the attribution adapter.
#pragma once

#include "framework/kernel/plugins/kq_plugin.h"
#include "framework/kernel/settings/doduzuvozav_setting.h"
#include "plugins/dzr/kq_adjust.h"

namespace DODuzuvozav::Plugin::DZR {

class KQDZRPlugin final : public KQPluginBase {
 public:
  static constexpr std::string_view ID = "DZR";

  KQDZRPlugin() : KQPluginBase(std::string(ID)) {}

  void OnInitialize() override;

  // 32 hexadecimal digits, made on first use.
  std::string GetUUID() const;
  // Empty when none is stored.
  std::string GetDeviceToken() const;
  // An empty token is ignored.
  void UpdateDeviceToken(std::optional<std::string_view> deviceToken) const;

  const Ref<KQAdjust>& Adjust() const { return adjust; }

 private:
  friend void DeclareDZR(Module& module);

  Ref<KQDZRSetting> setting;
  Ref<KQAdjust> adjust;
};

// Binds the plugin when the framework's settings list it.
class KQDZRRuntimeInstaller final : public Installer {
 public:
  void InstallBindings(Container& container) override;

 private:
  friend void DeclareDZR(Module& module);

  Ref<DODuzuvozavSetting> frameworkSetting;
};

}  // namespace DODuzuvozav::Plugin::DZR
