// A component that can be enabled, hears the moments of its life and of each frame, and hosts
// routines.
//
// It wakes when its object is first active, and starts before its first frame step. An error from
// a callback is reported and the engine goes on, except that one from waking inside `AddComponent`
// reaches the caller.
#pragma once

#include <vector>

#include "engine/async/routine.h"
#include "engine/scene/scene_object.h"

namespace Engine {

class Behaviour : public Component {
 public:
  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // True from `OnEnable` to `OnDisable`.
  bool IsActiveAndEnabled() const { return _running; }

  // Runs the routine's first step now. It is stopped when this behaviour is destroyed or its object
  // deactivated, but not when it is disabled. On an inactive object it is refused with a console
  // error and an empty handle.
  RoutineHandle StartRoutine(Routine routine);
  // An empty handle does nothing.
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

 protected:
  Behaviour() = default;

  virtual void OnWake() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  // Only for a behaviour that has woken. Whatever is destroyed with it is still alive.
  virtual void OnDestroy() {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

  void OnDispose() override;

 private:
  friend class Scene;
  friend class StepList;

  enum Step { FrameStep, AnimationStep, LateStep, FixedStep, StepCount };

  // Overriding one of these is all it takes to be stepped. The versions here take the behaviour off
  // that step for good, so it costs nothing; they are private so that no override calls them.
  virtual void OnFrame() { Decline(FrameStep); }
  virtual void OnAnimationStep() { Decline(AnimationStep); }
  virtual void OnLateFrame() { Decline(LateStep); }
  virtual void OnFixedStep() { Decline(FixedStep); }

  void Synchronise() final;
  void SendDestroy() final;
  bool IsOwnerActive() const;
  void Decline(Step step);
  void JoinSteps();
  void LeaveSteps();
  static void StartWaiting();
  static void AttachToFrameLoop();

  static constexpr int NotListed = -1;
  static constexpr int Declined = -2;

  bool _enabled = true;
  bool _woken = false;
  bool _running = false;
  bool _started = false;
  bool _destroySent = false;
  int _places[StepCount] = {NotListed, NotListed, NotListed, NotListed};
  std::vector<RoutineHandle> _routines;
};

}  // namespace Engine
