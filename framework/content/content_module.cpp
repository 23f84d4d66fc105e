#include "framework/content/content_module.h"

namespace DODuzuvozav {

void DeclareContent(Module& module) {
  DeclarePatch(module);
  DeclareAssetManager(module);
  DeclareDatabase(module);
}

}  // namespace DODuzuvozav
