// What a log line shows in place of a token or a key.
#pragma once

#include <string_view>

namespace Engine {

inline constexpr std::string_view SecretMask = "***";

// Tells only whether there is one.
constexpr std::string_view Masked(std::string_view secret) {
  return secret.empty() ? secret : SecretMask;
}

}  // namespace Engine
