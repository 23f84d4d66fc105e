// A fresh folder that is deleted with all it holds.
#pragma once

#include <string>
#include <string_view>

namespace Testing {

class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  // The full path of `relative` inside the folder, or of the folder itself.
  std::string Path(std::string_view relative = {}) const;

  // Creates the file and its folders, and gives its full path.
  std::string Write(std::string_view relative, std::string_view bytes) const;

 private:
  std::string _path;
};

// A file of the repository, and a program of this build.
std::string SourcePath(std::string_view relative);
std::string ProgramPath(std::string_view name);

}  // namespace Testing
