#include "framework/script_host/utility/saved_files.h"

#include <chrono>
#include <filesystem>
#include <unordered_set>

#include "engine/device/application.h"
#include "engine/device/files.h"
#include "engine/device/preferences.h"

namespace DODuzuvozav::Utility {
namespace {

namespace fs = std::filesystem;

// A link goes as a link, and its target stays.
void Delete(const fs::path& file) {
  std::error_code ignored;
  const fs::file_type type = fs::symlink_status(file, ignored).type();
  const bool isFile = type == fs::file_type::regular || type == fs::file_type::symlink;
  if (isFile && !fs::equivalent(file, Preferences::FilePath(), ignored)) fs::remove(file);
}

// The full path, and whether it is the folder itself. What leads out of the folder, in its text
// or through a link on the disk, is an argument error.
std::pair<std::string, bool> Locate(std::string_view path) {
  const std::string& data = Application::PersistentDataPath();
  const fs::path joined = path.starts_with(data) ? path : fmt::format("{}/{}", data, path);
  const std::string normal = joined.lexically_normal();
  // Servers name these files, and what they name must not reach beyond the game's own.
  const bool escapes =
      path.find('\0') != path.npos || *fs::path(normal).lexically_relative(data).begin() == "..";
  const Files::Place place = escapes ? Files::Place::Outside : Files::PlaceOf(normal, data);
  if (place == Files::Place::Outside) {
    Raise(ErrorKind::Argument, "'{}' is outside the persistent data folder", path);
  }
  return {normal, place == Files::Place::Folder};
}

std::vector<fs::path> FilesBelow(std::string_view folderPath) {
  const auto [folder, isDataFolder] = Locate(folderPath);
  // The whole folder would take the bundles, the databases and the saved files with it.
  if (isDataFolder) {
    Raise(ErrorKind::Argument, "'{}' is the persistent data folder itself, not a folder in it",
          folderPath);
  }
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  // The walk follows no link, out of the folder or back into it: a link is a file of its own.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const fs::file_type type = entry.symlink_status().type();
    if (type == fs::file_type::regular || type == fs::file_type::symlink) {
      files.push_back(entry.path());
    }
  }
  return files;
}

}  // namespace

std::string InDataFolder(std::string_view path) {
  const auto [full, isDataFolder] = Locate(path);
  if (isDataFolder) {
    Raise(ErrorKind::Argument, "'{}' is the persistent data folder itself, not a file in it", path);
  }
  return full;
}

void SaveTexture2D(std::string_view path, const Texture& texture, std::string_view extension) {
  const bool isJpeg = extension.empty() ? path.ends_with(".jpg") : extension == ".jpg";
  Files::Write(InDataFolder(path), isJpeg ? texture.EncodeToJPG() : texture.EncodeToPNG());
}

LuaByteString ReadFileLuaByte(std::string_view filePath) {
  return Files::Read(InDataFolder(filePath));
}

void DeleteSavedFile(std::string_view filePath) { Delete(InDataFolder(filePath)); }

void DeleteUnusedFiles(std::string_view folderPath,
                       const std::vector<std::string>& usingFileNames) {
  const std::unordered_set<std::string_view> used(usingFileNames.begin(), usingFileNames.end());
  for (const fs::path& file : FilesBelow(folderPath)) {
    const std::string name = file.lexically_relative(Application::PersistentDataPath());
    if (!used.contains(name)) Delete(file);
  }
}

void DeleteExpiredFile(std::string_view folderPath, int expireSeconds) {
  const auto oldest = fs::file_time_type::clock::now() - std::chrono::seconds(expireSeconds);
  for (const fs::path& file : FilesBelow(folderPath)) {
    std::error_code vanished;
    if (fs::last_write_time(file, vanished) < oldest && !vanished) Delete(file);
  }
}

}  // namespace DODuzuvozav::Utility
