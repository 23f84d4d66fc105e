/*
 * Registers `PatchManager` with the script module, so that Lua can run both update channels
 * through the static `Instance`. Each entry ties a member pointer to the name that scripts use,
 * and the calls chain on the one class declaration. Nothing runs here but the registration: the
 * work and its order, with `Initialize` before the queries, belong to the manager.
 */
#include "engine/reflect/module.h"
#include "engine/script/lua_awaitable.h"
#include "framework/content/content_module.h"
#include "framework/content/patch/patch_manager.h"

namespace DODuzuvozav {

void DeclarePatch(Module& module) {
  using P = PatchManager;
  // The strings are what scripts look up, so a member renamed in C++ must keep its string here, or
  // the scripts that use it must change too.
  module.Class<P, KQComponent>("PatchManager")
      .StaticProperty<&P::Instance>("Instance")
      .Method<&P::Initialize>("Initialize")
      .Method<&P::SetRootURL>("SetRootURL")
      .Method<&P::IsRemoteFileDownloaded>("IsRemoteFileDownloaded")
      .Method<&P::IsPatchFileExists>("IsPatchFileExists")
      .Method<&P::IsFileExistsInManifest>("IsFileExistsInManifest")
      .Method<&P::GetExistsPathIn>("GetExistsPathIn")
      .Method<&P::GetBuildTimestamp>("GetBuildTimestamp")
      .Method<&P::InitializePatch>("InitializePatch")
      .Method<&P::IsNeedUpdatePatch>("IsNeedUpdatePatch")
      .Method<&P::LoadPatchManifest>("LoadPatchManifest")
      .Method<&P::UpdatePatch>("UpdatePatch")
      .Method<&P::IsPatchUpdateSuccess>("IsPatchUpdateSuccess")
      .Method<&P::ApplyPatch>("ApplyPatch")
      .Method<&P::InitializeRemote>("InitializeRemote")
      .Method<&P::IsNeedUpdateRemote>("IsNeedUpdateRemote")
      .Method<&P::LoadRemoteManifest>("LoadRemoteManifest")
      .Method<&P::ReadLoadedRemoteManifest>("ReadLoadedRemoteManifest")
      .Method<&P::UpdateRemote>("UpdateRemote")
      .Method<&P::IsRemoteUpdateSuccess>("IsRemoteUpdateSuccess")
      .Method<&P::ApplyRemote>("ApplyRemote")
      .Method<&P::GetRemoteFileDownloadBytes>("GetRemoteFileDownloadBytes")
      .Method<&P::DownloadRemoteFile>("DownloadRemoteFile")
      .Property<&P::progressTimeout>("progressTimeout")
      .Property<&P::applyPatchManually>("applyPatchManually")
      .Property<&P::applyRemoteManually>("applyRemoteManually");
}

}  // namespace DODuzuvozav
