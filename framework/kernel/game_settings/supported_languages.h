// The language tables.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav::SupportedLanguages {

inline constexpr std::string_view English = "English";
inline constexpr std::string_view Chinese = "Chinese";
inline constexpr std::string_view ChineseTraditional = "ChineseTraditional";
inline constexpr std::string_view Dutch = "Dutch";
inline constexpr std::string_view German = "German";
inline constexpr std::string_view French = "French";
inline constexpr std::string_view Indonesian = "Indonesian";
inline constexpr std::string_view Italian = "Italian";
inline constexpr std::string_view Japanese = "Japanese";
inline constexpr std::string_view Korean = "Korean";
inline constexpr std::string_view Norwegian = "Norwegian";
inline constexpr std::string_view Polish = "Polish";
inline constexpr std::string_view Portuguese = "Portuguese";
inline constexpr std::string_view Russian = "Russian";
inline constexpr std::string_view Spanish = "Spanish";
inline constexpr std::string_view Swedish = "Swedish";
inline constexpr std::string_view Thai = "Thai";
inline constexpr std::string_view Turkish = "Turkish";
inline constexpr std::string_view Vietnamese = "Vietnamese";

inline constexpr std::array All = {English};
// The languages that the game offers; the first is the fallback. Each must have a code and a
// configuration name.
inline constexpr std::array SupportedList = {English};

bool IsSupported(std::string_view language);

// Such as "en-US" and "LangEN"; none for a language that has none.
std::optional<std::string_view> FindLanguageCode(std::string_view language);
std::optional<std::string_view> FindLanguageConfigName(std::string_view language);

// The device's language when the game offers it, else the fallback.
std::string_view GetSystemLanguage();

}  // namespace DODuzuvozav::SupportedLanguages
