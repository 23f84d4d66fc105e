/*
 * Declares the content module by calling its five parts in turn.
 */
#include "framework/content/content_module.h"

namespace DODuzuvozav {

void DeclareContent(Module& module) {
  DeclarePatch(module);
  DeclareAssetManager(module);
  DeclareConfig(module);
  DeclareDownloads(module);
  DeclareDatabase(module);
}

}  // namespace DODuzuvozav
