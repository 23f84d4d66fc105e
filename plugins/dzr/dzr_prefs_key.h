// The plugin's keys in `KQPlayerPrefs`.
#pragma once

#include <string_view>

namespace DODuzuvozav::Plugin::DZR::DZRPrefsKey {

inline constexpr std::string_view DEVICE_TOKEN = "DZR.DEVICE_TOKEN";
inline constexpr std::string_view ADJUST_ID = "DZR.ADJUST_ID";
inline constexpr std::string_view GOOGLE_ADID = "DZR.GOOGLE_ADID";
inline constexpr std::string_view IDFV = "DZR.IDFV";
inline constexpr std::string_view IDFA = "DZR.IDFA";
inline constexpr std::string_view OAID = "DZR.OAID";
inline constexpr std::string_view UUID = "DZR.UUID";
inline constexpr std::string_view LAST_LOGIN_TYPE = "DZR.LAST_LOGIN_TYPE";

}  // namespace DODuzuvozav::Plugin::DZR::DZRPrefsKey
