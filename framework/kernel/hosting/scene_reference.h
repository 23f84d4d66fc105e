// A reference to a scene that can be stored in a document.
#pragma once

#include <string>

namespace DODuzuvozav {

struct SceneReference {
  bool IsInBuild() const { return buildIndex >= 0; }

  std::string name;
  std::string path;
  int buildIndex = 0;
};

}  // namespace DODuzuvozav
