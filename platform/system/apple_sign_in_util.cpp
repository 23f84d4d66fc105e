#include "platform/system/apple_sign_in_util.h"

#include "engine/core/console.h"
#include "engine/services/secrets.h"
#include "framework/script_host/lua_function_helper.h"

namespace Game::AppleSignInUtil {
namespace {

[[clang::no_destroy]] LuaFunctionRef s_callback;

}  // namespace

void SignIn(const LuaFunctionRef&) {}

void SignInCallback(const std::string& result) {
  // A sign-in result carries the account's credentials, so the line only tells that one came.
  Console::Log("[AppleSignInUtil] SignInCallback:" + std::string(Masked(result)));
  LuaFunctionHelper::Call(std::exchange(s_callback, {}), result);
}

}  // namespace Game::AppleSignInUtil
