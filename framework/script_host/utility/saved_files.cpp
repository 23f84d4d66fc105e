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

void Delete(const fs::path& file) {
  if (Files::Exists(file) && file != Preferences::FilePath()) fs::remove(file);
}

std::vector<fs::path> FilesBelow(std::string_view folderPath) {
  const fs::path folder = InDataFolder(folderPath);
  // The whole folder would take the bundles, the databases and the saved files with it.
  if (folder.lexically_relative(Application::PersistentDataPath()) == ".") {
    Raise(ErrorKind::Argument, "'{}' is the persistent data folder itself, not a folder in it",
          folderPath);
  }
  std::vector<fs::path> files;
  if (!fs::is_directory(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

}  // namespace

std::string InDataFolder(std::string_view path) {
  const std::string& data = Application::PersistentDataPath();
  const fs::path joined = path.starts_with(data) ? path : fmt::format("{}/{}", data, path);
  const fs::path normal = joined.lexically_normal();
  // Servers name these files, and what they name must not reach beyond the game's own.
  if (path.find('\0') != path.npos || *normal.lexically_relative(data).begin() == "..") {
    Raise(ErrorKind::Argument, "'{}' is outside the persistent data folder", path);
  }
  return normal;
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
