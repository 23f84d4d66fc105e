// Small values kept between runs, in one file that only its owner can read. Changes reach the disk
// on `Save`, at a pause and at the quit. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace Engine::Preferences {

// Reads the file, if there is one. A file that is damaged, above 16 MiB or unreadable is set aside
// with a warning, or left in place when it cannot be, and the store starts empty.
void Open(const std::string& path);
const std::string& FilePath();

// A key that holds a value of another type counts as absent.
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = {});

// Each raises an argument error, and changes nothing, where the file would grow above 16 MiB.
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Raised after `DeleteKey` with its key, also one that was absent, and after `DeleteAll` with none,
// for whoever keeps values of the store in memory.
Event<std::optional<std::string_view>>& Deleted();

// Raises a file error when the changes cannot be written; they are then still pending.
void Save();
// `Save` of the values as they are now, as a job for any thread. It never undoes a later save.
std::function<void()> PrepareSave();

}  // namespace Engine::Preferences
