// Signing in with an Apple account. Android has no such service, so only the way back is here.
#pragma once

#include <string>

#include "engine/script/lua_ref.h"
#include "platform/platform_module.h"

namespace Game::AppleSignInUtil {

// Never calls back. A port that has the service keeps `callback` and starts the native request.
void SignIn(const LuaFunctionRef& callback);

void SignInCallback(const std::string& result);

}  // namespace Game::AppleSignInUtil
