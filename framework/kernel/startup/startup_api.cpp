/*
 * Describes `KQContext` to the reflection module as a component with its interfaces and injected
 * members; as it is not lazy, `BindComponent` makes such a binding eager.
 */
#include "engine/reflect/module.h"
#include "framework/kernel/kernel_module.h"
#include "framework/kernel/startup/declarations.h"
#include "framework/kernel/startup/kq_context.h"

namespace DODuzuvozav {

void DeclareStartup(Module& module) {
  module.Class<KQContext>("KQContext")
      .With(KQComponentAttribute{.IsLazy = false})
      .Implements<IInitializable, IDisposable, ITickable>()
      .Inject<&KQContext::logger>()
      .Inject<&KQContext::Container>()
      .Inject<&KQContext::SignalBus>();
}

}  // namespace DODuzuvozav
