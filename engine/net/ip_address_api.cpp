/*
 * Declares `IPAddress` to the reflection module, with `ToString` as its method.
 */
#include "engine/net/ip_address.h"
#include "engine/reflect/module.h"

namespace Engine {

void DeclareIPAddress(Module& module) {
  module.Class<IPAddress>("IPAddress").Method<&IPAddress::ToString>("ToString");
}

}  // namespace Engine
