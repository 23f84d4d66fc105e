#include "engine/reflect/module.h"
#include "framework/kernel/hosting/kq_manager.h"
#include "framework/kernel/kernel_module.h"

namespace DODuzuvozav {

void DeclareHosting(Module& module) {
  module.Class<KQComponent, Behaviour>("KQComponent").Implements<IKQComponent>().ScriptVisible();
  module.Class<KQManager, Behaviour>("KQManager").ScriptVisible();
}

}  // namespace DODuzuvozav
