// The records from which the build tools sign an app.
#pragma once

#include <string>

#include "framework/kernel/settings/kq_setting.h"

namespace DODuzuvozav {

class KQPlayerSettingAndroid final : public Object, public IKQSetting, public IKQPostDeserialized {
 public:
  void PostDeserialize() override;

  std::string packageId;
  std::string keystorePath;
  std::string keystorePass;
  std::string keyAliasName;
  std::string keyAliasPass;
};

class KQPlayerSettingIOS final : public Object, public IKQSetting, public IKQPostDeserialized {
 public:
  void PostDeserialize() override {}

  std::string bundleIdentifier;
  std::string schemeName;
  std::string teamId;
  std::string provisioningProfileId;
  std::string signatureName;
};

}  // namespace DODuzuvozav
