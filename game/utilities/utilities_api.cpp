#include "engine/reflect/module.h"
#include "framework/kernel/settings/asset_bundle_setting.h"
#include "game/game_module.h"
#include "game/utilities/playable_util.h"
#include "game/utilities/util.h"

namespace Game {
namespace {

// Scripts reach this record only through `Util.BundleSettings`.
void DeclareBundleSettings(Module& module) {
  using Setting = AssetBundleSetting;
  module.Extend<Setting>()
      .ReadOnly<&Setting::useChunkBasedCompression>("useChunkBasedCompression")
      .ReadOnly<&Setting::assetBundleFolder>("assetBundleFolder")
      .ReadOnly<&Setting::assetBundleUploadFolder>("assetBundleUploadFolder")
      .ReadOnly<&Setting::assetBundleFiles>("assetBundleFiles")
      .ReadOnly<&Setting::assetBundleRemoteFiles>("assetBundleRemoteFiles")
      .ReadOnly<&Setting::assetBundleBuildInfo>("assetBundleBuildInfo")
      .ReadOnly<&Setting::assetBundleCompareInfo>("assetBundleCompareInfo")
      .ReadOnly<&Setting::bundleManifestName>("bundleManifestName")
      .ReadOnly<&Setting::luaBundleManifestName>("luaBundleManifestName")
      .ReadOnly<&Setting::remoteBundleManifestName>("remoteBundleManifestName")
      .ReadOnly<&Setting::luaFileExtension>("luaFileExtension")
      .ReadOnly<&Setting::remoteBundlePrefix>("remoteBundlePrefix")
      .ReadOnly<&Setting::variantsBundlePrefix>("variantsBundlePrefix")
      .ReadOnly<&Setting::luaBundlePrefix>("luaBundlePrefix")
      .ReadOnly<&Setting::luaBindingBundleName>("luaBindingBundleName")
      .ReadOnly<&Setting::luaTempFolder>("luaTempFolder")
      .ReadOnly<&Setting::buildInfoFolder>("buildInfoFolder")
      .ReadOnly<&Setting::luaPath>("luaPath")
      .ReadOnly<&Setting::frameworkLuaPath>("frameworkLuaPath")
      .ReadOnly<&Setting::luaEditorDebugFile>("luaEditorDebugFile")
      .ReadOnly<&Setting::luaBindingPath>("luaBindingPath")
      .ReadOnly<&Setting::gameAssetsPath>("gameAssetsPath")
      .ReadOnly<&Setting::gameResourcesPath>("gameResourcesPath")
      .ReadOnly<&Setting::localAssetsFolder>("localAssetsFolder")
      .ReadOnly<&Setting::remoteAssetsFolder>("remoteAssetsFolder")
      .ReadOnly<&Setting::atlasFolder>("atlasFolder")
      .ReadOnly<&Setting::textureFolder>("textureFolder")
      .ReadOnly<&Setting::effectFolder>("effectFolder")
      .ReadOnly<&Setting::demoFolder>("demoFolder")
      .ReadOnly<&Setting::developingFolder>("developingFolder")
      .ReadOnly<&Setting::animationFolder>("animationFolder")
      .ReadOnly<&Setting::materialFolder>("materialFolder")
      .ReadOnly<&Setting::variantsFolder>("variantsFolder")
      .ReadOnly<&Setting::defaultVariantsInEditor>("defaultVariantsInEditor")
      .ReadOnly<&Setting::packedRemoteBundlePrefix>("packedRemoteBundlePrefix")
      .ReadOnly<&Setting::packedRemoteBundle>("packedRemoteBundle")
      .ReadOnly<&Setting::localRemoteBundle>("localRemoteBundle")
      .ReadOnly<&Setting::remoteDependencyWhiteList>("remoteDependencyWhiteList");
}

}  // namespace

void DeclareGameUtilities(Module& module) {
  DeclareBundleSettings(module);
  module.Class<EditorOnlyUtil, Behaviour>("EditorOnlyUtil");

  module.Class<Util>("Util")
      .Constructor<>()
      .StaticProperty<&AssetBundleSetting::Instance>("BundleSettings")
      .Method<&Util::IsTexturePath>("IsTexturePath")
      .Method<&Util::IsValidAssetPath>("IsValidAssetPath")
      .Method<&Util::IsPOT>("IsPOT")
      .Method<&Util::SetMatInt>("SetMatInt")
      .Method<&Util::SetMatFloat>("SetMatFloat")
      .Method<&Util::SetMatVector4>("SetMatVector4")
      .Method<&Util::ConvertLuaByteString>("ConvertLuaByteString")
      .Method<&Util::ConvertByteAry>("ConvertByteAry")
      .Method<&Util::SetEnv>("SetEnv")
      .Method<&Util::IsEnv>("IsEnv")
      .Method<&Util::TransPosBetweenCams>("TransPosBetweenCams")
      .Method<&Util::SetParticleShapeScale>("SetParticleShapeScale")
      .Method<&Util::SetPosConstrains>("SetPosConstrains")
      .Method<&Util::IsAnyRaycasted>("IsAnyRaycasted")
      .Method<&Util::DoFade2D>("DoFade2D")
      .Method<&Util::ClearDeviceToken>("ClearDeviceToken")
      .Method<&Util::RequestIosAuthorizationTracking>("RequestIosAuthorizationTracking");

  module.Class<PlayableUtil, Behaviour>("PlayableUtil")
      .Method<&PlayableUtil::GetDuration>("GetDuration")
      .Method<&PlayableUtil::Play>("Play")
      .Method<&PlayableUtil::Pause>("Pause")
      .Method<&PlayableUtil::Resume>("Resume")
      .Method<&PlayableUtil::Stop>("Stop")
      .Method<&PlayableUtil::OnPlayed>("OnPlayed")
      .Method<&PlayableUtil::OnPaused>("OnPaused")
      .Method<&PlayableUtil::OnStopped>("OnStopped");
}

}  // namespace Game
