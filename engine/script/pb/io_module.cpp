// Plain stdio, like Lua's own `io`: a script may name a pipe or a device as well as a file.
#include <cstdio>

#include "engine/script/pb/data.h"
#include "engine/script/state/lua_modules.h"

namespace Engine::Pb {
namespace {

using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

std::string JoinArguments(lua_State* lua, int first) {
  std::string bytes;
  for (int argument = first; argument <= lua_gettop(lua); ++argument) {
    bytes += CheckData(lua, argument);
  }
  return bytes;
}

bool WriteAll(std::FILE* file, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
}

int Write(lua_State* lua) {
  return luaL_fileresult(lua, WriteAll(stdout, JoinArguments(lua, 1)), nullptr);
}

int Dump(lua_State* lua) {
  const char* path = luaL_checkstring(lua, 1);
  const std::string bytes = JoinArguments(lua, 2);
  const File file(std::fopen(path, "wbe"), &std::fclose);
  return luaL_fileresult(lua, file && WriteAll(file.get(), bytes), path);
}

}  // namespace

int ReadFile(lua_State* lua) {
  const char* path = luaL_optstring(lua, 1, nullptr);
  const File opened(path ? std::fopen(path, "rbe") : nullptr, &std::fclose);
  std::FILE* file = path ? opened.get() : stdin;
  if (!file) return luaL_fileresult(lua, false, path);

  std::string bytes;
  char block[BUFSIZ];
  while (const std::size_t count = std::fread(block, 1, sizeof block, file)) {
    bytes.append(block, count);
  }
  if (std::ferror(file)) return luaL_fileresult(lua, false, path);
  PushBytes(lua, bytes);
  return 1;
}

int OpenIo(lua_State* lua) {
  static constexpr luaL_Reg Functions[] = {
      {"read", ReadFile}, {"write", Write}, {"dump", Dump}, {}};
  luaL_newlib(lua, Functions);
  return 1;
}

}  // namespace Engine::Pb
