/*
 * Looks languages up in small constant tables that turn a language name into its code, its
 * configuration name or the game's own name for a device language. The lookups share one linear
 * search, and the offered list decides separately what counts as supported. The views returned
 * refer to constants, so they stay valid for the whole run.
 */
#include "framework/kernel/game_settings/supported_languages.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/device/device_profile.h"

namespace DODuzuvozav::SupportedLanguages {
namespace {

using Entry = std::pair<std::string_view, std::string_view>;

constexpr Entry SystemMap[] = {
    {"English", English}, {"German", German},   {"French", French},
    {"Italian", Italian}, {"Turkish", Turkish},
};

// Wider than the offered list: Dutch has the code "nl-NL" here although IsSupported refuses it.
constexpr Entry LanguageCodeMap[] = {
    {English, "en-US"},    {Chinese, "zh-CN"},   {ChineseTraditional, "zh-TW"},
    {Dutch, "nl-NL"},      {German, "de-DE"},    {French, "fr-FR"},
    {Indonesian, "id-ID"}, {Italian, "it-IT"},   {Japanese, "ja-JP"},
    {Korean, "ko-KR"},     {Norwegian, "no-NO"}, {Polish, "pl-PL"},
    {Portuguese, "pt-PT"}, {Russian, "ru-RU"},   {Spanish, "es-ES"},
    {Swedish, "sv-SE"},    {Turkish, "tr-TR"},   {Thai, "th-TH"},
    {Vietnamese, "vi-VN"},
};

constexpr Entry LanguageConfigNameMap[] = {
    {English, "LangEN"}, {Chinese, "LangCN"}, {ChineseTraditional, "LangTW"},
    {German, "LangDE"},  {French, "LangFR"},  {Italian, "LangIT"},
    {Turkish, "LangTR"},
};

constexpr std::optional<std::string_view> Find(std::span<const Entry> map, std::string_view key) {
  const auto found = std::ranges::find(map, key, &Entry::first);
  return found == map.end() ? std::nullopt : std::optional(found->second);
}

// Stops the build when an offered language lacks an entry. Adding Dutch to SupportedList alone
// would fail, because it has a code but no configuration name.
static_assert(std::ranges::all_of(SupportedList, [](std::string_view language) {
  return Find(LanguageCodeMap, language) && Find(LanguageConfigNameMap, language);
}));

}  // namespace

bool IsSupported(std::string_view language) {
  return std::ranges::count(SupportedList, language) > 0;
}

std::optional<std::string_view> FindLanguageCode(std::string_view language) {
  return Find(LanguageCodeMap, language);
}

std::optional<std::string_view> FindLanguageConfigName(std::string_view language) {
  return Find(LanguageConfigNameMap, language);
}

std::string_view GetSystemLanguage() {
  // A device set to "German" is found in SystemMap but is not offered, so the result is the first
  // offered language, English. A name that SystemMap lacks ends the same way.
  const auto mapped = Find(SystemMap, Device::Profile().language);
  return mapped && IsSupported(*mapped) ? *mapped : SupportedList.front();
}

}  // namespace DODuzuvozav::SupportedLanguages
