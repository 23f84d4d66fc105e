#include "engine/reflect/module.h"
#include "engine/script/lua_awaitable.h"
#include "framework/content/content_module.h"
#include "framework/content/patch/patch_manager.h"

namespace DODuzuvozav {

void DeclarePatch(Module& module) {
  using P = PatchManager;
  module.Class<P, KQComponent>("PatchManager")
      .StaticProperty<&P::Instance>("Instance")
      .Method<&P::Initialize>("Initialize")
      .Method<&P::SetRootURL>("SetRootURL")
      .Method<&P::IsRemoteFileDownloaded>("IsRemoteFileDownloaded")
      .Method<&P::IsPatchFileExists>("IsPatchFileExists")
      .Method<&P::IsFileExistsInManifest>("IsFileExistsInManifest")
      .Method<&P::GetExistsPathIn>("GetExistsPathIn")
      .Method<&P::GetBuildTimestamp>("GetBuildTimestamp")
      .Method<&P::IsNeedUpdatePatch>("IsNeedUpdatePatch")
      .Method<&P::IsNeedUpdateRemote>("IsNeedUpdateRemote")
      .Property<&P::progressTimeout>("progressTimeout")
      .Property<&P::applyPatchManually>("applyPatchManually")
      .Property<&P::applyRemoteManually>("applyRemoteManually");
}

}  // namespace DODuzuvozav
