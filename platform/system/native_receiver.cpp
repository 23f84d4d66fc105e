/*
 * Passes a native message to the handler for its method name, on a single object that s_instance
 * refers to.
 */
#include "platform/system/native_receiver.h"

#include "platform/system/apple_sign_in_util.h"

namespace Game {
namespace {

[[clang::no_destroy]] constinit Ref<NativeReceiver> s_instance;

}  // namespace

void NativeReceiver::Initialize() {
  if (!s_instance) s_instance = SceneObject::New("NativeReceiver")->AddComponent<NativeReceiver>();
}

void NativeReceiver::OnSignInAppleResult(const std::string& result) {
  AppleSignInUtil::SignInCallback(result);
}

bool NativeReceiver::ReceiveNativeMessage(std::string_view method, const std::string& text) {
  // The name must match exactly; false tells the caller that the message was not handled.
  if (method != "OnSignInAppleResult") return false;
  OnSignInAppleResult(text);
  return true;
}

}  // namespace Game
