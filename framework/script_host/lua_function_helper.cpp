/*
 * Keeps the one error slot that all guarded calls share.
 */
#include "framework/script_host/lua_function_helper.h"

#include "framework/kernel/logging/kq_logger.h"

namespace DODuzuvozav {
namespace {

constinit ClassLogger s_logger("LuaFunctionHelper");

}  // namespace

[[clang::no_destroy]] std::exception_ptr LuaFunctionHelper::s_caught;

void LuaFunctionHelper::Dispose(const LuaFunctionRef& function) {
  s_caught = nullptr;
  if (!function.IsBeingCalled()) function.Release();
}

void LuaFunctionHelper::Keep(const std::exception& error) {
  // Finds the error only while a handler is active, so Keep has to be called from inside a catch
  // block.
  s_caught = std::current_exception();
  s_logger->Error(error);
}

}  // namespace DODuzuvozav
