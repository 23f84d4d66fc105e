// Collects the declarations of the game's and the framework's code modules.
#pragma once

#include <utility>
#include <vector>

#include "framework/kernel/startup/declarations.h"

namespace DODuzuvozav {

struct LifecycleMethodInfo {
  const TypeInfo* methodOwnerType;
  const FunctionInfo* method;
  int order;
};

// Each list is in the order of discovery.
struct DeclarationScan {
  // Also calls the class hooks.
  static DeclarationScan Run();

  std::vector<LifecycleMethodInfo> startupMethods;
  std::vector<LifecycleMethodInfo> shutdownMethods;
  std::vector<const TypeInfo*> rootInstallers;
  std::vector<std::pair<const TypeInfo*, KQComponentInstallerAttribute>> installers;
  std::vector<std::pair<const TypeInfo*, KQComponentAttribute>> componentClasses;
};

}  // namespace DODuzuvozav
