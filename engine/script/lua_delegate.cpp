/*
 * Builds delegates through one process-wide maker; while that is null, `type` is ignored and a
 * plain LuaDelegate is made.
 */
#include "engine/script/lua_delegate.h"

namespace Engine {
namespace {

LuaDelegate::Maker s_maker = nullptr;

}  // namespace

Ref<LuaDelegate> LuaDelegate::From(const TypeInfo& type, LuaFunctionRef function) {
  return s_maker ? s_maker(type, std::move(function)) : Make<LuaDelegate>(std::move(function));
}

void LuaDelegate::SetMaker(Maker maker) { s_maker = maker; }

}  // namespace Engine
