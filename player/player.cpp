#include "player/player.h"

#include <atomic>
#include <csignal>
#include <thread>

#include "engine/async/frame_loop.h"
#include "engine/audio/mixer.h"
#include "engine/device/application.h"
#include "engine/device/device_profile.h"
#include "engine/ui/events/event_system.h"
#include "framework/kernel/startup/kq_initialize_proxy.h"
#include "framework/script_host/launch/kq_launch_manager.h"
#include "player/display.h"
#include "player/frame_clock.h"
#include "player/modules.h"

namespace Player {
namespace {

using namespace DODuzuvozav;

constexpr std::chrono::milliseconds PausedPollInterval(20);

std::atomic<bool> s_signalled = false;

void QuitOnSignals() {
  // The second signal is not handled, so it ends a game that is stuck inside a frame.
  struct sigaction action {};
  action.sa_handler = [](int) { s_signalled = true; };
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  // A closed socket or a full disk is an error of the write, not the end of the process.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

bool HasLaunchFailed() {
  const auto& launcher = KQLaunchManager::Instance();
  return !launcher || launcher->State() == KQLaunchManager::LaunchState::Failed;
}

bool ShouldQuit(const Options& options, bool headless) {
  return s_signalled || Application::IsQuitRequested() ||
         (options.frames && Time::FrameCount() >= *options.frames) ||
         (headless && HasLaunchFailed());
}

void RunFrames(const Options& options) {
  const auto window = options.headless ? nullptr : OpenWindow();
  Application::SetHeadless(!window);
  if (window) Mixer::AllowDevice();
  FrameClock clock(options.fps, options.fixedStep);
  while (!ShouldQuit(options, !window)) {
    const double seconds = clock.NextFrame();
    if (window) window->Poll();
    if (window && Application::IsPaused()) {
      std::this_thread::sleep_for(PausedPollInterval);
      continue;
    }
    FrameLoop::Step(seconds);
    if (window) RunReported([&] { window->Present(); });
  }
}

}  // namespace

void Open(const Options& options) {
  LoadModules();
  if (!options.device.empty()) Device::SetProfile(DeviceProfile::Load(options.device));
  Application::Open(options.package, options.data);
  if (!Application::LoadResource("active_config")) {
    Raise(ErrorKind::File, "'{}' is not a package: there is no {}", options.package,
          Application::ResourcePath("active_config"));
  }
}

void Boot() {
  KQInitializeProxy::RuntimeInitialize();
  KQInitializeProxy::SdkInitialize();
  EventSystem::Provide();
  SceneObject::New("KQLaunchManager")->AddComponent<KQLaunchManager>();
}

int Run(const Options& options) {
  QuitOnSignals();
  RunReported(&Boot);
  RunFrames(options);
  if (!options.screenshot.empty()) RunReported([&] { SaveScreenshot(options.screenshot); });
  Application::Close();
  return Application::ExitStatus();
}

}  // namespace Player
