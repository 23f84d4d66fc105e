#include "plugins/dzr/dzr_module.h"

namespace DODuzuvozav::Plugin::DZR {

void DeclareDZR(Module&) {}

}  // namespace DODuzuvozav::Plugin::DZR
