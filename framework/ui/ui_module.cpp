#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

void DeclareUI(Module&) {}

}  // namespace DODuzuvozav
