#include "framework/kernel/preferences/kq_player_prefs.h"

#include <map>
#include <set>
#include <variant>

#include "engine/core/ordered_map.h"
#include "engine/core/scope_exit.h"
#include "engine/device/application.h"
#include "engine/device/preferences.h"
#include "framework/kernel/logging/kq_logger.h"
#include "framework/kernel/threading/routine_proxy.h"

namespace DODuzuvozav::KQPlayerPrefs {
namespace {

using Absent = std::monostate;
using Value = std::variant<Absent, int, float, std::string>;

constinit ClassLogger s_logger("KQPlayerPrefs", ClassLogger::NoPrefix);

// Every key whose state is known, the absent ones too.
[[clang::no_destroy]] std::map<std::string, Value, std::less<>> s_cache;
[[clang::no_destroy]] OrderedMap<std::string, Value> s_cachedChangesToApply;
// The keys whose values scripts give, which have the scripts' room in the engine's store.
[[clang::no_destroy]] std::set<std::string, std::less<>> s_scriptsKeys;
bool s_isFlushScheduled = false;
int s_flushDelayFrames = 0;

// False where the store has no room for the change.
struct StoreOperation {
  bool operator()(Absent) const {
    Preferences::DeleteKey(key);
    return true;
  }
  bool operator()(int value) const { return Preferences::StoreInt(key, value); }
  bool operator()(float value) const { return Preferences::StoreFloat(key, value); }
  bool operator()(const std::string& value) const {
    return s_scriptsKeys.contains(key) ? Preferences::StoreScriptString(key, value)
                                       : Preferences::StoreString(key, value);
  }

  std::string_view key;
};

std::vector<std::string> PendingKeys() {
  std::vector<std::string> keys;
  for (const auto& [key, value] : s_cachedChangesToApply) keys.push_back(key);
  return keys;
}

// False when the key has no pending change. The change leaves the queue before it reaches the
// store, which tells `Forget` of a deletion.
bool Apply(const std::string& key) {
  const Value* pending = s_cachedChangesToApply.Find(key);
  if (!pending) return false;
  const Value value = *pending;
  s_cachedChangesToApply.erase(key);
  try {
    if (!std::visit(StoreOperation{key}, value)) {
      s_logger->Error("Failed to store the preference {}: the preferences have no room for it",
                      key);
    }
  } catch (const std::exception& error) {
    s_logger->Error(fmt::format("Failed to store the preference {}", key), error);
  }
  return true;
}

Routine DoFlush() {
  s_isFlushScheduled = true;
  const ScopeExit end([] { s_isFlushScheduled = false; });
  while (--s_flushDelayFrames > 0) co_await NextFrame();
  while (!s_cachedChangesToApply.empty()) {
    for (const std::string& key : PendingKeys()) {
      if (Apply(key) && s_cachedChangesToApply.size() % MAX_EXEC_PER_FRAME == 0) {
        co_await NextFrame();
      }
    }
  }
}

void ScheduleFlushTask() {
  static bool s_savesOnSuspend = false;
  if (!std::exchange(s_savesOnSuspend, true)) Application::Suspending().Add(&Save);
  s_flushDelayFrames = FLUSH_DELAY_FRAMES;
  if (!s_isFlushScheduled) RoutineProxy::Start(DoFlush());
}

// Scripts delete in the engine's store directly, and what they delete is no longer served here.
void Forget(std::optional<std::string_view> key) {
  if (!key) {
    s_cachedChangesToApply.clear();
    s_cache.clear();
    return;
  }
  const auto known = s_cache.find(*key);
  if (known == s_cache.end()) return;
  known->second = Absent();
  s_cachedChangesToApply.erase(known->first);
}

// Every key becomes known through this, so that the store's deletions reach it.
decltype(s_cache)& Cache() {
  static bool s_followsTheStore = false;
  if (!std::exchange(s_followsTheStore, true)) Preferences::Deleted().Add(&Forget);
  return s_cache;
}

template <class T>
T ReadCached(std::string_view key, auto read, T defaultValue) {
  auto known = s_cache.find(key);
  if (known == s_cache.end()) {
    known = Cache()
                .emplace(key, Preferences::HasKey(key) ? Value(read(key, defaultValue)) : Absent())
                .first;
  }
  if (std::holds_alternative<Absent>(known->second)) return defaultValue;
  if (const T* value = std::get_if<T>(&known->second)) return *value;
  Raise(ErrorKind::InvalidCast, "the preference {} has another type", key);
}

void Change(std::string_view key, const Value& value) {
  const auto [known, added] = Cache().try_emplace(std::string(key));
  if (!added && known->second == value) return;
  known->second = value;
  s_cachedChangesToApply[known->first] = value;
  ScheduleFlushTask();
}

}  // namespace

int GetInt(std::string_view key, int defaultValue) {
  return ReadCached(key, &Preferences::GetInt, defaultValue);
}

float GetFloat(std::string_view key, float defaultValue) {
  return ReadCached(key, &Preferences::GetFloat, defaultValue);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
  return ReadCached(key, &Preferences::GetString, std::string(defaultValue));
}

bool HasKey(std::string_view key) {
  const auto known = s_cache.find(key);
  if (known == s_cache.end()) return Preferences::HasKey(key);
  return !std::holds_alternative<Absent>(known->second);
}

int SetInt(std::string_view key, int value) {
  Change(key, value);
  return value;
}

float SetFloat(std::string_view key, float value) {
  Change(key, value);
  return value;
}

std::string SetString(std::string_view key, std::string_view value) {
  Change(key, std::string(value));
  return std::string(value);
}

std::string SetScriptString(std::string_view key, std::string_view value) {
  s_scriptsKeys.emplace(key);
  return SetString(key, value);
}

void DeleteKey(std::string_view key) { Change(key, Absent()); }

// The store tells `Forget`, which empties the memory.
void DeleteAll() { Preferences::DeleteAll(); }

void Save() {
  if (s_cachedChangesToApply.empty()) return;
  for (const std::string& key : PendingKeys()) Apply(key);
  try {
    Preferences::Save();
  } catch (const std::exception& error) {
    s_logger->Error("Failed to save the preferences", error);
  }
}

}  // namespace DODuzuvozav::KQPlayerPrefs
