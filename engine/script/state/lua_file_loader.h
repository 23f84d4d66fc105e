// Where scripts come from. This base reads plain files on its search paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

class LuaFileLoader : public Object {
 public:
  // The bytes of the script with that module path ("Game/UI/Login"), or none.
  virtual std::optional<std::string> ReadFile(std::string_view fileName);

  // The full path of the first file on the search paths that is `fileName`, with ".lua" added
  // unless it ends in ".lua" or ".pb".
  std::optional<std::string> FindFile(std::string_view fileName) const;

  // An empty or known folder is passed over.
  void AddSearchPath(std::string folder);

 protected:
  static std::string WithExtension(std::string_view fileName);

 private:
  std::vector<std::string> _searchPaths;
};

}  // namespace Engine
