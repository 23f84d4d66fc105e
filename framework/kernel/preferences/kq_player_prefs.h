// A write-behind store over the engine's preferences. Each key is read from them once; changes
// follow in small batches after a quiet spell, and all at once at a pause and at the quit. A key
// deleted there, or all of them, is forgotten here at once. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "framework/kernel/framework.h"

namespace DODuzuvozav::KQPlayerPrefs {

inline constexpr int MAX_EXEC_PER_FRAME = 6;
inline constexpr int FLUSH_DELAY_FRAMES = 60;

// Reading a known key as another type than it has is an invalid-cast error.
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = {});

bool HasKey(std::string_view key);

// Each gives back the value.
int SetInt(std::string_view key, int value);
float SetFloat(std::string_view key, float value);
std::string SetString(std::string_view key, std::string_view value);
// For a key whose value a script gives: in the engine's store, it has the scripts' room only.
std::string SetScriptString(std::string_view key, std::string_view value);

void DeleteKey(std::string_view key);
// Deletes every preference of the engine's store, at once.
void DeleteAll();

// Applies the pending changes and saves the engine's store. Without any it does nothing.
void Save();

}  // namespace DODuzuvozav::KQPlayerPrefs
