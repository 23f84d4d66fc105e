/*
 * Loads the build's settings once and answers questions about version, environment and language.
 * The environment is read through the preferences first, so a stored name also decides
 * `IsRelease`, `IsBeta` and what depends on them. Language questions go to the localization
 * settings and the supported languages, with the current code and config name cached here until
 * `SetCurrentLanguage` clears them.
 */
#include "framework/kernel/game_settings/game_settings.h"

#include "engine/core/console.h"
#include "engine/device/application.h"
#include "engine/device/device_profile.h"
#include "engine/device/preferences.h"
#include "engine/reflect/fields.h"
#include "framework/kernel/game_settings/localization_settings.h"
#include "framework/kernel/game_settings/supported_languages.h"

namespace DODuzuvozav {
namespace {

constexpr std::string_view ResourceName = "GameSettings";
constexpr std::string_view CheatingUserPrefsKey = "CheatingData.IsCheatingUser";

// Both caches belong to the current language, so a change of language has to pass through
// `SetCurrentLanguage`.
std::optional<std::string_view> s_currentLanguageCode;
std::optional<std::string_view> s_currentLanguageConfigName;

Ref<GameSettings> Load() {
  const auto settings = Make<GameSettings>();
  if (auto resource = Application::LoadResource(ResourceName)) {
    // The version is the application's.
    resource->Remove("version");
    ReadingFrom(Application::ResourcePath(ResourceName), [&] { LoadFields(*settings, *resource); });
  } else {
    Console::Warn("No GameSettings.");
  }
  return settings;
}

}  // namespace

const Ref<GameSettings>& GameSettings::Instance() {
  [[clang::no_destroy]] static const Ref<GameSettings> s_instance = Load();
  return s_instance;
}

std::string GameSettings::GetVersion() { return Application::Version(); }

std::string GameSettings::GetFullVersion() {
  return fmt::format("{}.{}", GetVersion(), Instance()->_buildNumber);
}

bool GameSettings::IsRelease() {
  return Instance()->EnvironmentName() == KQGameEnvironment::Release;
}

bool GameSettings::IsBeta() { return Instance()->EnvironmentName() == KQGameEnvironment::Beta; }

bool GameSettings::IsCheatingUser() {
  // One of the three is enough. The preference therefore matters only in a release or beta build
  // outside the editor.
  return Device::IsEditor() || !IsReleaseOrBeta() || Preferences::GetInt(CheatingUserPrefsKey) != 0;
}

std::string GameSettings::CurrentLanguage() { return LocalizationSettings::CurrentLanguage(); }

void GameSettings::SetCurrentLanguage(std::optional<std::string_view> language) {
  LocalizationSettings::SetCurrentLanguage(language.value_or(""));
  // Both are cleared together, so the next getters look up the new language.
  s_currentLanguageCode.reset();
  s_currentLanguageConfigName.reset();
}

// The current language is a supported one, and each of those has a code.
std::string_view GameSettings::CurrentLanguageCode() {
  if (!s_currentLanguageCode) {
    s_currentLanguageCode = SupportedLanguages::FindLanguageCode(CurrentLanguage());
  }
  // Throws if the lookup found no code.
  return s_currentLanguageCode.value();
}

std::optional<std::string_view> GameSettings::CurrentLanguageConfigName() {
  if (!s_currentLanguageConfigName) {
    // A language without a config name leaves the cache empty, so the lookup runs again at the
    // next call.
    s_currentLanguageConfigName = SupportedLanguages::FindLanguageConfigName(CurrentLanguage());
  }
  return s_currentLanguageConfigName;
}

std::string_view GameSettings::GetLanguageCode(std::string_view language) {
  const auto code = SupportedLanguages::FindLanguageCode(language);
  return code ? *code : CurrentLanguageCode();
}

std::optional<std::string_view> GameSettings::GetLanguageConfigName(std::string_view language) {
  const auto name = SupportedLanguages::FindLanguageConfigName(language);
  return name ? name : CurrentLanguageConfigName();
}

std::vector<std::string> GameSettings::GetSupportedLanguageList() {
  return {SupportedLanguages::SupportedList.begin(), SupportedLanguages::SupportedList.end()};
}

std::string GameSettings::EnvironmentName() const {
  // The field is only the default for a preference that is not set.
  return Preferences::GetString(EnvironmentNamePrefsKey, _environmentName);
}

void GameSettings::SetEnvironmentName(const std::string& name) {
  _environmentName = name;
  Preferences::StoreScriptString(EnvironmentNamePrefsKey, name);
}

void GameSettings::SetBuildParamsInEditor(const std::string& environmentName, int buildNumber) {
  _environmentName = environmentName;
  _buildNumber = buildNumber;
  // The preference is written through the shared instance, which takes the name too. The build
  // number changes only in the object this is called on.
  Instance()->SetEnvironmentName(environmentName);
}

}  // namespace DODuzuvozav
