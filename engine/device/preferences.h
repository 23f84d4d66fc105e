// Small values kept between runs, in one file that only its owner can read. Changes reach the disk
// on `Save`, at a pause and at the quit. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace Engine::Preferences {

// The scripts' values take the file up to the first bound. The framework's own keys may fill it
// further, up to the second, which is the largest file that is read: a full file still takes them.
inline constexpr std::uintmax_t MaxScriptFileSize = 16 << 20;
inline constexpr std::uintmax_t MaxFileSize = MaxScriptFileSize + (1 << 20);

// Reads the file, if there is one. A file that is damaged, above `MaxFileSize` as it is or as it
// would be saved again, unreadable or not a regular file is set aside with a warning, or left in
// place when it cannot be, and the store starts empty.
void Open(const std::string& path);
const std::string& FilePath();

// A key that holds a value of another type counts as absent.
int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0);
std::string GetString(std::string_view key, std::string_view defaultValue = {});

// The scripts' setters. Each raises an argument error, and changes nothing, where the file would
// grow above `MaxScriptFileSize`.
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

// The framework's own setters, which never raise. Where the file would grow above `MaxFileSize`,
// each changes nothing, warns and gives false.
bool StoreInt(std::string_view key, int value);
bool StoreFloat(std::string_view key, float value);
bool StoreString(std::string_view key, std::string_view value);
// For a framework key whose value a script gives, the environment's name say: it has the scripts'
// room only, so that their values leave the framework's own keys theirs, and never raises either.
// Where the file would grow above `MaxScriptFileSize`, it changes nothing, warns and gives false.
bool StoreScriptString(std::string_view key, std::string_view value);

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
