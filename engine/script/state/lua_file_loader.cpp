/*
 * Finds scripts by trying each search path in the order of adding, so a file in an earlier folder
 * hides one of the same name in a later folder.
 */
#include "engine/script/state/lua_file_loader.h"

#include <algorithm>

#include "engine/device/files.h"

namespace Engine {

std::optional<std::string> LuaFileLoader::ReadFile(std::string_view fileName) {
  const auto path = FindFile(fileName);
  if (!path) return std::nullopt;
  return Files::Read(*path);
}

std::optional<std::string> LuaFileLoader::FindFile(std::string_view fileName) const {
  for (const std::string& folder : _searchPaths) {
    std::string path = folder + "/" + WithExtension(fileName);
    if (Files::Exists(path)) return path;
  }
  return std::nullopt;
}

void LuaFileLoader::AddSearchPath(std::string folder) {
  // A folder added again keeps its first place in the order.
  if (folder.empty() || std::ranges::count(_searchPaths, folder) > 0) return;
  _searchPaths.push_back(std::move(folder));
}

std::string LuaFileLoader::WithExtension(std::string_view fileName) {
  // "Game/UI/Login" becomes "Game/UI/Login.lua", while "game.pb" stays as it is.
  const bool hasOne = fileName.ends_with(".lua") || fileName.ends_with(".pb");
  return std::string(fileName) + (hasOne ? "" : ".lua");
}

}  // namespace Engine
