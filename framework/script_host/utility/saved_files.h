// The helper library's members for files. Each takes every path as below the persistent data
// folder, and raises an argument error for one that leads out of it, also through a link.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/script/byte_array.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::Utility {

// The full path of a file. Raises an argument error for one that leads out of the folder, or that
// is the folder itself.
std::string InDataFolder(std::string_view path);

// A JPEG when the extension, or without one the path's own, is exactly ".jpg"; otherwise a PNG.
// Any thread may call this one.
void SaveTexture2D(std::string_view path, const Texture& texture, std::string_view extension = {});

LuaByteString ReadFileLuaByte(std::string_view filePath);

// These three spare the preference file, and delete a link as a link.
void DeleteSavedFile(std::string_view filePath);
// `usingFileNames` are relative to the persistent data folder, so they begin with `folderPath`. A
// `folderPath` that is the persistent data folder itself is an argument error for both.
void DeleteUnusedFiles(std::string_view folderPath, const std::vector<std::string>& usingFileNames);
void DeleteExpiredFile(std::string_view folderPath, int expireSeconds);

}  // namespace DODuzuvozav::Utility
