// Starts the crash reporter, and keeps the user id that it reports under.
#pragma once

#include <optional>
#include <string>

#include "framework/kernel/hosting/kq_component.h"
#include "framework/kernel/settings/kq_setting.h"
#include "platform/platform_module.h"

namespace Game {

// The game's registration at the service. The record is optional: without an app id for the running
// platform the reporter stays off.
class CrashSightSetting final : public Object, public IKQSetting {
 public:
  std::string CrashSightAppIDForiOS;
  std::string CrashSightAppIDForAndroid;
  std::string CrashSightUploadURLForiOS;
  std::string CrashSightUploadURLForAndroid;
};

class CrashSightComponent final : public KQComponent {
 public:
  static constexpr std::string_view CrashSightUserIDKey = "CrashSight.UserID";

  static const Ref<CrashSightComponent>& Instance();

  // Later launches start with this id too. An empty one is ignored.
  void SetUserID(const std::optional<std::string>& uid);

 private:
  void OnWake() override;
  void OnStart() override;

  std::string _appId;
  std::string _uploadURL;
};

}  // namespace Game
