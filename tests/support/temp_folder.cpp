/*
 * Gives a test a folder of its own in the system's temporary directory, and builds paths in it, in
 * the repository and among the built programs.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/error.h"

namespace Testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() : _path(fs::temp_directory_path() / "kq-test-XXXXXX") {
  // mkdtemp replaces the X's in place, so `_path` then holds the real name.
  if (!::mkdtemp(_path.data())) Engine::Raise(Engine::ErrorKind::File, "cannot create {}", _path);
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports its failures there, and the destructor does not throw
  // for them.
  std::error_code ignored;
  fs::remove_all(_path, ignored);
}

std::string TempFolder::Path(std::string_view relative) const {
  return relative.empty() ? _path : fmt::format("{}/{}", _path, relative);
}

std::string TempFolder::Write(std::string_view relative, std::string_view bytes) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  // The unnamed stream closes at the end of this statement, so the bytes are written before the
  // path is given out.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string SourcePath(std::string_view relative) {
  return fmt::format("{}/{}", KQ_SOURCE_DIR, relative);
}

std::string ProgramPath(std::string_view name) {
  return fmt::format("{}/{}", KQ_PROGRAM_DIR, name);
}

}  // namespace Testing
