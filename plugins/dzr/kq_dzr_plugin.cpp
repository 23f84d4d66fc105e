/*
 * Keeps a generated install id and a device token in the player preferences, starts the
 * attribution adapter when the plugin is initialized, and binds both classes into the container
 * when the framework's settings list the plugin.
 */
#include "plugins/dzr/kq_dzr_plugin.h"

#include <algorithm>

#include "engine/core/text.h"
#include "framework/kernel/crypto/guid.h"
#include "framework/kernel/preferences/kq_player_prefs.h"
#include "plugins/dzr/dzr_prefs_key.h"

namespace DODuzuvozav::Plugin::DZR {

void KQDZRPlugin::OnInitialize() {
  KQPluginBase::OnInitialize();
  config = setting;
  adjust->Initialize();
}

std::string KQDZRPlugin::GetUUID() const {
  // A stored id is returned as it is, so later calls give the same one; a GUID is made only while
  // the key is absent, and loses its dashes before it is stored.
  if (KQPlayerPrefs::HasKey(DZRPrefsKey::UUID)) return KQPlayerPrefs::GetString(DZRPrefsKey::UUID);
  return KQPlayerPrefs::SetString(DZRPrefsKey::UUID, ReplaceAll(Guid::New().ToString(), "-", ""));
}

std::string KQDZRPlugin::GetDeviceToken() const {
  return KQPlayerPrefs::GetString(DZRPrefsKey::DEVICE_TOKEN);
}

void KQDZRPlugin::UpdateDeviceToken(std::optional<std::string_view> deviceToken) const {
  if (deviceToken && !deviceToken->empty()) {
    KQPlayerPrefs::SetScriptString(DZRPrefsKey::DEVICE_TOKEN, *deviceToken);
  }
}

void KQDZRRuntimeInstaller::InstallBindings(Container& container) {
  if (std::ranges::count(frameworkSetting->plugins, KQDZRPlugin::ID) == 0) return;
  container.BindSelfAndInterfaces(TypeOf<KQAdjust>()).In(Binding::Scope::Single);
  container.BindSelfAndInterfaces(TypeOf<KQDZRPlugin>())
      .In(Binding::Scope::Single)
      .WithId(std::string(KQDZRPlugin::ID));
}

}  // namespace DODuzuvozav::Plugin::DZR
