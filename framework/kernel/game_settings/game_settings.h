// The settings of one build, from the resource "GameSettings": its environment, number and
// encryption switch. Also the way to the version and the language. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

namespace KQGameEnvironment {
inline constexpr std::string_view Release = "Release";
inline constexpr std::string_view Review = "Review";
inline constexpr std::string_view Beta = "Beta";
inline constexpr std::string_view Test = "Test";
inline constexpr std::string_view Develop = "Develop";
inline constexpr std::string_view Custom = "Custom";
}  // namespace KQGameEnvironment

class GameSettings final : public Object {
 public:
  static constexpr std::string_view EnvironmentNamePrefsKey = "GameSettings.EnvironmentName";

  // Loaded on first use. Without the resource it has the defaults, and a warning is written.
  static const Ref<GameSettings>& Instance();

  static std::string GetVersion();
  // The version, a dot and the build number.
  static std::string GetFullVersion();

  static bool IsRelease();
  static bool IsBeta();
  static bool IsReleaseOrBeta() { return IsRelease() || IsBeta(); }
  static bool RecordLaunchTimeEnabled() { return !IsReleaseOrBeta(); }
  // Whether the player gets the debug tools.
  static bool IsCheatingUser();

  static std::string CurrentLanguage();
  static void SetCurrentLanguage(std::optional<std::string_view> language);
  static std::string_view CurrentLanguageCode();
  static std::optional<std::string_view> CurrentLanguageConfigName();
  // Both give the current language's when `language` has none.
  static std::string_view GetLanguageCode(std::string_view language);
  static std::optional<std::string_view> GetLanguageConfigName(std::string_view language);
  static std::vector<std::string> GetSupportedLanguageList();

  // These matter to the editor's tools only.
  static void Save() {}
  static bool LuaDebug() { return false; }
  static void SetLuaDebug(bool) {}
  static bool EditorDebug() { return false; }
  static void SetEditorDebug(bool) {}

  bool GetIsEncrypt() const { return _isEncrypt; }
  int GetBuildNumber() const { return _buildNumber; }

  // The preference overrides the build's own name; setting the name writes both.
  std::string EnvironmentName() const;
  void SetEnvironmentName(const std::string& name);
  void SetBuildParamsInEditor(const std::string& environmentName, int buildNumber);

 private:
  friend void DeclareGameSettings(Module& module);

  std::string _environmentName{KQGameEnvironment::Test};
  int _buildNumber = 0;
  bool _isEncrypt = false;
};

}  // namespace DODuzuvozav
