#include "framework/kernel/kernel_module.h"

namespace DODuzuvozav {

// A class is described before those that derive from it.
void DeclareKernel(Module& module) {
  DeclareLogging(module);
  DeclareStartup(module);
  DeclareSettings(module);
  DeclareGameSettings(module);
  DeclarePlugins(module);
  DeclareHosting(module);
  DeclareCrypto(module);
  DeclareDeviceServices(module);
  DeclareExtensions(module);
}

}  // namespace DODuzuvozav
