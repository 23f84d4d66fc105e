/*
 * Checks that a launched game with its services in use allocates nothing in 600 idle frames. The
 * launch writes a project whose main calls into several services, boots it and runs it until its
 * start-up work has settled. Only then are the allocations of another such run counted.
 */
#include "bench/support/bench.h"
#include "engine/async/frame_loop.h"
#include "engine/services/stand_ins/stand_in.h"
#include "framework/script_host/launch/kq_launch_manager.h"
#include "player/modules.h"
#include "player/player.h"
#include "tests/support/game_fixture.h"

namespace Bench {
namespace {

using namespace DODuzuvozav;

// Ten seconds, so that whatever runs on a timer has its turn.
void RunFrames() {
  for (int frame = 0; frame < 600; ++frame) FrameLoop::Step(1.0 / 60);
}

void LaunchWithEveryAdapter(const Testing::TempFolder& folder) {
  const Testing::Project project(folder);
  project.Write("resources/GameSettings.yaml", "_environmentName: Release\n");
  project.Write("resources/active_config.yaml", Testing::DefaultActiveConfig("DZR") + R"(
KQDZRSetting: {AdjustConfig: {LogLevel: Info}}
CrashSightSetting: {CrashSightAppIDForAndroid: 0123456789}
)");
  // The empty update handler keeps a call from the frame loop into Lua within the measured frames.
  project.WriteMain(R"lua(
    function main()
      AdMobComponent.Instance:Initialize({}, "unit")
      AdMobComponent.Instance:LoadRewardedAd()
      LocalNotificationComponent.Instance:AddNotification("chest", "", "", 60, Color.New(1, 1, 1))
      KQPluginManager.Instance:GetPluginById("DZR"):GetUUID()
      Frame.OnUpdate(function() end)
    end
  )lua");
  Player::LoadModules();
  project.Install();
  Player::Boot();

  using State = KQLaunchManager::LaunchState;
  while (KQLaunchManager::Instance()->State() == State::Launching) FrameLoop::Step(1.0 / 60);
  // Without this check a failed launch could pass, since a game that isn't running has little
  // reason to allocate.
  if (KQLaunchManager::Instance()->State() == State::Failed) {
    Raise(ErrorKind::InvalidOperation, "the launch failed");
  }
  RunFrames();
  StandIn::SkipDelays();
  RunFrames();
}

}  // namespace

void RunBenchmarks(const Testing::TempFolder& folder) {
  Console::SetEnabled(false);
  LaunchWithEveryAdapter(folder);
  ReportAtMost("allocations in 600 idle frames of a launched game", CountAllocations(RunFrames), 0,
               "");
}

}  // namespace Bench
