/*
 * Keeps the run's state in file-level variables: the two folders, the exit code and the flags for
 * quitting, pausing and closing. Open must come first, since the resource paths are built from the
 * folders it stores. Quit only records a request, while Close does the actual teardown. Pausing
 * and closing share Suspend.
 */
#include "engine/device/application.h"

#include <filesystem>

#include "engine/async/task.h"
#include "engine/device/device_profile.h"
#include "engine/device/files.h"
#include "engine/device/preferences.h"
#include "engine/scene/scene.h"

namespace Engine::Application {
namespace {

[[clang::no_destroy]] std::string s_packagePath;
[[clang::no_destroy]] std::string s_dataPath;
[[clang::no_destroy]] constinit Event<> s_suspending;
[[clang::no_destroy]] constinit Event<> s_closing;
std::optional<int> s_exitCode;
bool s_headless = true;
bool s_quitRequested = false;
bool s_paused = false;
bool s_closed = false;

std::string FullPath(const std::string& folder) {
  std::string path = std::filesystem::absolute(folder).lexically_normal();
  // "/data/game/" becomes "/data/game", while the root "/" keeps its only character.
  if (path.size() > 1 && path.ends_with('/')) path.pop_back();
  return path;
}

void Suspend() {
  // Raised before the save, so that preferences changed by a listener are still written.
  s_suspending.InvokeReported();
  RunReported(&Preferences::Save);
}

void DropPendingWork() {
  ThreadPool::Join();
  RunningRoutine::StopAll();
  TaskScheduler::DropWaiting();
}

}  // namespace

void Open(const std::string& packageFolder, const std::string& dataFolder) {
  s_packagePath = FullPath(packageFolder);
  s_dataPath = FullPath(dataFolder);
  std::error_code error;
  std::filesystem::create_directories(s_dataPath, error);
  // A folder that already exists is no error here.
  if (error) Raise(ErrorKind::File, "cannot create '{}': {}", s_dataPath, error.message());
  Files::RemoveLeftovers(s_dataPath, s_dataPath);
  Preferences::Open(s_dataPath + "/preferences");
}

const std::string& PackagePath() { return s_packagePath; }

const std::string& PersistentDataPath() { return s_dataPath; }

std::string StreamingAssetsPath() {
  const bool isUrl = Device::Platform() == RuntimePlatform::Android;
  return fmt::format("{}{}/streaming", isUrl ? "file://" : "", s_packagePath);
}

std::string ResourcePath(std::string_view name) {
  return fmt::format("{}/resources/{}.yaml", s_packagePath, name);
}

std::optional<DataNode> LoadResource(std::string_view name) {
  const std::string path = ResourcePath(name);
  const auto text = Files::ReadIfExists(path);
  if (!text) return std::nullopt;
  return DataNode::ParseYaml(*text, path);
}

std::string Version() {
  // Read at the first call and kept, so a call before Open would fix the answer without the
  // package's settings.
  [[clang::no_destroy]] static const std::string s_version = [] {
    const DataNode settings = LoadResource("GameSettings").value_or(DataNode());
    const DataNode* version = settings.Find("version");
    return version && version->IsScalar() ? version->text : "1.0.0";
  }();
  return s_version;
}

bool IsHeadless() { return s_headless; }

void SetHeadless(bool headless) { s_headless = headless; }

void Quit(std::optional<int> code) {
  s_quitRequested = true;
  // A call without a code leaves this empty, so Quit() followed by Quit(3) still ends with 3.
  if (!s_exitCode) s_exitCode = code;
}

bool IsQuitRequested() { return s_quitRequested; }

int ExitStatus() { return s_exitCode.value_or(AnyUncaughtError() ? 1 : 0); }

void SetPaused(bool paused) {
  // The exchange stores the new state before anyone is told, and a repeated call ends here without
  // a second notice.
  if (paused == std::exchange(s_paused, paused)) return;
  Scene::SendPause(paused);
  if (paused) Suspend();
}

bool IsPaused() { return s_paused; }

Event<>& Suspending() { return s_suspending; }

Event<>& Closing() { return s_closing; }

void Close() {
  // Set at the start, so that a callback which calls Close again returns at once.
  if (std::exchange(s_closed, true)) return;
  Scene::SendQuit();
  Suspend();
  s_closing.InvokeReported();
  DropPendingWork();
  Scene::Clear();
  Graveyard::Sweep();
  // The scene's last callbacks may have changed preferences, or begun more work.
  Suspend();
  DropPendingWork();
  Graveyard::Sweep();
}

}  // namespace Engine::Application
