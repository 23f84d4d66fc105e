/*
 * Publishes the utility classes to the scripts through the reflection module. Each entry pairs a
 * C++ member, given as a template argument, with the name that scripts use, so a C++ rename breaks
 * no script as long as the quoted name stays.
 */
#include "engine/reflect/module.h"
#include "framework/kernel/settings/asset_bundle_setting.h"
#include "game/game_module.h"
#include "game/utilities/playable_util.h"
#include "game/utilities/util.h"

namespace Game {

void DeclareGameUtilities(Module& module) {
  // A marker without members, so its name and its base are all there is to declare.
  module.Class<EditorOnlyUtil, Behaviour>("EditorOnlyUtil");

  // `BundleSettings` comes from another class, so scripts reach the bundle settings through
  // `Util`. The tracking request is bound although its body is empty, which keeps a script's call
  // to it valid.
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
