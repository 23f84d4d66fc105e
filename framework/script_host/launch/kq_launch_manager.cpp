/*
 * Brings the application up in one coroutine and can restart the scripts' game within the same
 * process. OnWake publishes the instance and OnStart begins Launch, which adds the components,
 * loads assets and configuration and then starts the scripts. Restart keeps the components,
 * repeats the asset step that both share, and runs the scripts' main again. Pause and quit go to
 * the scripts only while there is a LuaManager.
 */
#include "framework/script_host/launch/kq_launch_manager.h"

#include "engine/core/console.h"
#include "engine/script/thunk.h"
#include "engine/tween/motions.h"
#include "engine/ui/debug/built_in_templates.h"
#include "framework/content/assets/asset_manager.h"
#include "framework/content/config/config_file_loader.h"
#include "framework/content/downloads/downloader_manager.h"
#include "framework/content/downloads/http_request_sender.h"
#include "framework/content/patch/patch_manager.h"
#include "framework/kernel/device/performance.h"
#include "framework/kernel/game_settings/game_settings.h"
#include "framework/kernel/game_settings/localization_settings.h"
#include "framework/kernel/threading/thread_loom.h"
#include "framework/net/net_stream_client.h"
#include "framework/script_host/lua_function_helper.h"
#include "framework/script_host/lua_manager.h"
#include "framework/ui/audio/audio_player.h"
#include "framework/ui/links/event_trigger_manager.h"
#include "framework/ui/links/touch_bridge.h"
#include "framework/ui/localization/font_manager.h"
#include "framework/ui/screen/safe_area_adaptiver.h"
#include "platform/notifications/local_notification_component.h"
#include "platform/services/ad_mob_component.h"
#include "platform/services/crash_sight_component.h"
#include "platform/services/facebook_component.h"
#include "platform/services/firebase_component.h"
#include "platform/system/android_back_dispatcher.h"
#include "platform/system/native_receiver.h"

namespace DODuzuvozav {
namespace {

constinit ClassLogger s_logger("KQLaunchManager");
// Not destroyed at exit, so the manager is not released during static destruction, when objects it
// relies on may be gone.
[[clang::no_destroy]] constinit Ref<KQLaunchManager> s_instance;

// Logs the error as well as rethrowing it, so that it shows on the console whatever the caller
// does with it.
void RestartFromScript() {
  try {
    s_instance->RestartGame();
  } catch (const std::exception& error) {
    Console::Error(error.what());
    throw;
  }
}

// Makes the tool at most once and only when it is wanted; one that exists already is switched on
// or off, not destroyed.
void ShowDebugTool(Ref<SceneObject>& tool, std::string_view templateName) {
  const bool isWanted = GameSettings::IsCheatingUser();
  if (isWanted && !tool) tool = SceneObject::Instantiate(*BuiltInTemplates::Find(templateName));
  if (tool) tool->SetActive(isWanted);
}

}  // namespace

const Ref<KQLaunchManager>& KQLaunchManager::Instance() { return s_instance; }

void KQLaunchManager::RestartGame() { StartRoutine(Restart()); }

void KQLaunchManager::OnWake() { s_instance = this; }

void KQLaunchManager::OnStart() { StartRoutine(Launch()); }

void KQLaunchManager::OnPause(bool pauseStatus) {
  if (const auto& host = LuaManager::Instance()) {
    LuaFunctionHelper::Call(host->GetFunction("OnApplicationPause"), pauseStatus);
  }
}

void KQLaunchManager::OnQuit() {
  if (const auto& host = LuaManager::Instance()) host->CallFunction("OnApplicationQuit");
}

Routine KQLaunchManager::Launch() {
  // Runs however the coroutine ends: at its last line, by an error, or when it is destroyed while
  // suspended. Running is set only by the last step, so an end before that leaves Failed.
  const ScopeExit noteFailure([this] {
    if (_state != LaunchState::Running) _state = LaunchState::Failed;
  });
  s_logger->Event("Start");
  Motions::Initialize();
  SafeAreaAdaptiver::Initialize();
  ShowDebugTool(_logger, "Reporter");
  ShowDebugTool(_fps, "FPSDisplay");
  Game::NativeReceiver::Initialize();
  // The steps below reach the asset, patch, configuration and script managers through their
  // instances, so the components have to be added first.
  AddHostedComponents();
  StartGameManager();
  co_await StartAssets();
  Console::Log(
      fmt::format("[KQLaunchManager] Performance RankScore: {}", Performance::GetRankScore()));
  co_await ConfigFileLoader::Instance()->Initialize();
  // Registered before InitStart, so that the function is there for the scripts which that starts.
  LuaManager::Instance()->State()->RegisterFunction("RestartGame", &Thunk<&RestartFromScript>::Run);
  LuaManager::Instance()->InitStart();
  _state = LaunchState::Running;
}

Routine KQLaunchManager::Restart() {
  LuaManager::Instance()->ClearSearchBundle();
  // Comes before the components restart, since the scripts may still need them to tear their game
  // down.
  LuaManager::Instance()->CallFunction("DestroyGame");
  RestartAllComponents();
  co_await StartAssets();
  LuaManager::Instance()->RestartMain();
}

Routine KQLaunchManager::StartAssets() {
  // Held by value, so that the manager stays alive across the waits below.
  const Ref<AssetManager> assets = AssetManager::Instance();
  if (!AssetBundleSetting::SimulateAssetBundleInEditor()) {
    // Patching finishes before the manifest and the Lua bundle are loaded, so neither is read
    // while it is still under way. A simulated run skips all three steps.
    co_await PatchManager::Instance()->Initialize();
    co_await assets->LoadManifest();
    co_await assets->LoadLuaBundle();
  }
  assets->SetEditorAssetLoader(Make<EditorAssetLoader>());
  // Set on each pass, so a restart takes up a language that was changed since the launch.
  assets->SetActiveVariants({std::string(LocalizationSettings::CurrentLanguage())});
}

// Each wakes as it is added, so each may count on those before it.
void KQLaunchManager::AddHostedComponents() {
  AddComponent<ThreadLoom>();
  AddComponent<PatchManager>();
  AddComponent<LuaManager>();
  AddComponent<AssetManager>();
  AddComponent<AndroidBackDispatcher>();
  AddComponent<EventTriggerManager>();
  AddComponent<FontManager>();
  AddComponent<AudioPlayer>();
  AddComponent<TouchBridge>();
  AddComponent<DownloaderManager>();
  AddComponent<ConfigFileLoader>();
  AddComponent<HTTPRequestSender>();
  AddComponent<NetStreamClient>();
  AddComponent<Game::LocalNotificationComponent>();
  AddComponent<Game::CrashSightComponent>();
  AddComponent<Game::FacebookComponent>();
  AddComponent<Game::AdMobComponent>();
  AddComponent<Game::FirebaseComponent>();
}

}  // namespace DODuzuvozav
