/*
 * Registers the back key component, the native receiver and Apple sign-in with the reflection
 * module.
 */
#include "engine/reflect/module.h"
#include "platform/system/android_back_dispatcher.h"
#include "platform/system/apple_sign_in_util.h"
#include "platform/system/native_receiver.h"

namespace Game {

void DeclareSystemLinks(Module& module) {
  module.Class<AndroidBackDispatcher, KQComponent>("AndroidBackDispatcher");
  module.Class<NativeReceiver, Behaviour>("NativeReceiver");
  // SignInCallback is left out: NativeReceiver calls it directly.
  module.Namespace("AppleSignInUtil").Method<&AppleSignInUtil::SignIn>("SignIn");
}

}  // namespace Game
