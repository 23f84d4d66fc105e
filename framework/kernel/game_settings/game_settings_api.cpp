/*
 * Describes GameSettings to the reflection module under fixed text names: its three stored fields,
 * its methods, and its instance and static properties. DeclareKernel calls the one function here
 * after DeclareSettings. Two of the static properties take their accessors from AssetBundleSetting
 * and AdaptiverSettings, so reading or writing them through GameSettings runs the code of those
 * classes.
 */
#include "engine/reflect/module.h"
#include "framework/kernel/game_settings/adaptiver_settings.h"
#include "framework/kernel/game_settings/game_settings.h"
#include "framework/kernel/kernel_module.h"
#include "framework/kernel/settings/asset_bundle_setting.h"

namespace DODuzuvozav {

void DeclareGameSettings(Module& module) {
  using Self = GameSettings;
  // The compiler does not tie these strings to the members: renaming a C++ member leaves its
  // string as it was, and changing a string breaks lookups by the old name. The spelling may
  // differ, as with EnvironmentName and "environmentName", which stands beside the field
  // "_environmentName". A property with one accessor, such as IsCheatingUser, gets no setter here,
  // while LuaDebug gets both.
  module.Class<Self>("GameSettings")
      .Field<&Self::_environmentName>("_environmentName")
      .Field<&Self::_buildNumber>("_buildNumber")
      .Field<&Self::_isEncrypt>("_isEncrypt")
      .StaticProperty<&Self::Instance>("Instance")
      .Method<&Self::GetIsEncrypt>("GetIsEncrypt")
      .Method<&Self::GetBuildNumber>("GetBuildNumber")
      .Method<&Self::GetVersion>("GetVersion")
      .Method<&Self::GetFullVersion>("GetFullVersion")
      .Property<&Self::EnvironmentName, &Self::SetEnvironmentName>("environmentName")
      .Method<&Self::IsRelease>("IsRelease")
      .Method<&Self::IsBeta>("IsBeta")
      .Method<&Self::IsReleaseOrBeta>("IsReleaseOrBeta")
      .StaticProperty<&Self::RecordLaunchTimeEnabled>("RecordLaunchTimeEnabled")
      .StaticProperty<&Self::IsCheatingUser>("IsCheatingUser")
      .Method<&Self::SetBuildParamsInEditor>("SetBuildParamsInEditor")
      .Method<&Self::Save>("Save")
      .StaticProperty<&Self::CurrentLanguage, &Self::SetCurrentLanguage>("CurrentLanguage")
      .StaticProperty<&Self::CurrentLanguageCode>("CurrentLanguageCode")
      .Method<&Self::GetLanguageCode>("GetLanguageCode")
      .StaticProperty<&Self::CurrentLanguageConfigName>("CurrentLanguageConfigName")
      .Method<&Self::GetLanguageConfigName>("GetLanguageConfigName")
      .Method<&Self::GetSupportedLanguageList>("GetSupportedLanguageList")
      .StaticProperty<&AssetBundleSetting::SimulateAssetBundleInEditor,
                      &AssetBundleSetting::SetSimulateAssetBundleInEditor>(
          "SimulateAssetBundleInEditor")
      .StaticProperty<&AdaptiverSettings::SimulateSafeAreaInEditor,
                      &AdaptiverSettings::SetSimulateSafeAreaInEditor>("SimulateSafeAreaInEditor")
      .StaticProperty<&Self::LuaDebug, &Self::SetLuaDebug>("LuaDebug")
      .StaticProperty<&Self::EditorDebug, &Self::SetEditorDebug>("EditorDebug");
}

}  // namespace DODuzuvozav
