/*
 * Answers the current language from a cached string, which the first read fills from the stored
 * preference or else from the system's language. An accepted change updates the preference and the
 * cache together, so later reads need only the cache.
 */
#include "framework/kernel/game_settings/localization_settings.h"

#include "engine/device/preferences.h"
#include "framework/kernel/game_settings/supported_languages.h"
#include "framework/kernel/logging/kq_logger.h"

namespace DODuzuvozav::LocalizationSettings {
namespace {

constexpr std::string_view CurrentLanguageKey = "Localization.CurrentLanguage";

constinit ClassLogger s_logger("LocalizationSettings");
[[clang::no_destroy]] std::string s_currentLanguage;

}  // namespace

std::string CurrentLanguage() {
  if (s_currentLanguage.empty()) {
    const std::string stored = Preferences::GetString(CurrentLanguageKey);
    // The fallback is cached but not stored, so the next run asks the system again. A stored
    // "German" ends in the fallback while only English is offered.
    s_currentLanguage =
        SupportedLanguages::IsSupported(stored) ? stored : SupportedLanguages::GetSystemLanguage();
  }
  return s_currentLanguage;
}

void SetCurrentLanguage(std::string_view value) {
  if (value.empty()) {
    Preferences::DeleteKey(CurrentLanguageKey);
    s_currentLanguage = SupportedLanguages::GetSystemLanguage();
  } else if (SupportedLanguages::IsSupported(value)) {
    Preferences::StoreString(CurrentLanguageKey, value);
    s_currentLanguage = value;
  } else {
    s_logger->Warn(LogValues("Unsupported language: ", value));
  }
}

}  // namespace DODuzuvozav::LocalizationSettings
