// The keys of the databases, the packets and the bundles. The record is optional, as is each of its
// fields; a game that ships should replace all of the built-in values.
#pragma once

#include <string>

#include "framework/kernel/settings/kq_setting.h"

namespace DODuzuvozav {

class KQKeySetting final : public Object, public IKQSetting {
 public:
  // The document's record; the built-in values when it has none, or before the start-up. Main
  // thread only.
  static Ref<KQKeySetting> Instance();

  std::string databasePassword = "kq7#Vd2pLx9!mR4tZs";
  // 16, 24 or 32 ASCII characters, shared with the game server.
  std::string packetKey = "Kq4vT9xLm2Wd7RpZ";
  // 16 numbers with commas. Each, masked, is one byte of the bundles' key.
  std::string bundleKeyMaterial = "143,27,201,88,54,230,119,9,172,65,248,31,96,187,12,214";
  int bundleKeyMask = 90;
};

}  // namespace DODuzuvozav
