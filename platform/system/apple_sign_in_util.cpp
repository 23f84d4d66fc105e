#include "platform/system/apple_sign_in_util.h"

#include "engine/core/console.h"
#include "framework/script_host/lua_function_helper.h"

namespace Game::AppleSignInUtil {
namespace {

[[clang::no_destroy]] LuaFunctionRef s_callback;

}  // namespace

void SignIn(const LuaFunctionRef&) {}

void SignInCallback(const std::string& result) {
  Console::Log("[AppleSignInUtil] SignInCallback:" + result);
  LuaFunctionHelper::Call(std::exchange(s_callback, {}), result);
}

}  // namespace Game::AppleSignInUtil
