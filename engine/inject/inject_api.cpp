/*
 * Describes `Installer` and `SignalBus` to the module under their own names.
 */
#include "engine/inject/signal_bus.h"
#include "engine/reflect/module.h"

namespace Engine {

void DeclareInjection(Module& module) {
  module.Class<Installer>("Installer");
  module.Class<SignalBus>("SignalBus");
}

}  // namespace Engine
