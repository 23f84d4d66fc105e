// The application shell: it hosts every hosted component, launches the game, restarts it in place
// and forwards pause and quit to the scripts.
#pragma once

#include "framework/kernel/hosting/kq_manager.h"

namespace DODuzuvozav {

class KQLaunchManager : public KQManager {
 public:
  // Of the first launch; a restart changes nothing here.
  enum class LaunchState { Launching, Running, Failed };

  static const Ref<KQLaunchManager>& Instance();

  LaunchState State() const { return _state; }

  // What the scripts' "RestartGame" does. The scripts' game is torn down before this returns.
  void RestartGame();

  // For a game to fill. The launch calls `StartGameManager` once the components are there.
  virtual void InitGameManager() {}
  virtual void StartGameManager() {}

 private:
  void OnWake() override;
  void OnStart() override;
  void OnPause(bool pauseStatus) override;
  void OnQuit() override;

  Routine Launch();
  Routine Restart();
  Routine StartAssets();
  void AddHostedComponents();

  LaunchState _state = LaunchState::Launching;
  // The debug tools, which only a debug user gets.
  Ref<SceneObject> _logger;
  Ref<SceneObject> _fps;
};

}  // namespace DODuzuvozav
