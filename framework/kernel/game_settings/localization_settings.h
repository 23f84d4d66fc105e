// The current language, kept in the preferences. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav::LocalizationSettings {

std::string CurrentLanguage();

// Empty goes back to the system's language. One that the game does not offer is refused with a
// warning.
void SetCurrentLanguage(std::string_view value);

}  // namespace DODuzuvozav::LocalizationSettings
