#include "framework/script_host/script_host_module.h"

namespace DODuzuvozav {

void DeclareScriptHost(Module& module) {
  DeclareLuaHost(module);
  DeclareUtility(module);
}

}  // namespace DODuzuvozav
