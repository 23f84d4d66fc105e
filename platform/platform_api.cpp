/*
 * Gives `DeclarePlatform` an empty body, which registers nothing.
 */
#include "platform/platform_module.h"

namespace DODuzuvozav {

void DeclarePlatform(Module&) {}

}  // namespace DODuzuvozav
