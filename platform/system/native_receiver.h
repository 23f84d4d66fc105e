// The scene object "NativeReceiver", to which native code addresses its messages.
#pragma once

#include "engine/scene/behaviour.h"
#include "engine/services/native_messages.h"
#include "platform/platform_module.h"

namespace Game {

class NativeReceiver final : public Behaviour, public INativeMessageReceiver {
 public:
  // Makes the object, unless it is there already.
  static void Initialize();

  void OnSignInAppleResult(const std::string& result);

 private:
  bool ReceiveNativeMessage(std::string_view method, const std::string& text) override;
};

}  // namespace Game
