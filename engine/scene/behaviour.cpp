#include "engine/scene/behaviour.h"

#include <deque>

#include "engine/async/frame_loop.h"
#include "engine/core/console.h"

namespace Engine {

// The behaviours that take one of the frame's steps, in the order in which they joined. Plain
// pointers serve because a behaviour leaves before it dies.
class StepList {
 public:
  explicit StepList(Behaviour::Step step) : _step(step) {}

  void Add(Behaviour& behaviour) {
    if (behaviour._places[_step] != Behaviour::NotListed) return;
    behaviour._places[_step] = static_cast<int>(_members.size());
    _members.push_back(&behaviour);
  }

  // Leaves a hole, since the list may be in the middle of a run.
  void Remove(Behaviour& behaviour) {
    int& place = behaviour._places[_step];
    if (place < 0) return;
    _members[place] = nullptr;
    place = Behaviour::NotListed;
    _hasHoles = true;
  }

  template <void (Behaviour::*Callback)()>
  void Run() {
    for (std::size_t i = 0, count = _members.size(); i < count; ++i) {
      // Behaviours lie scattered among their objects' other parts, and waiting for them to arrive
      // from memory would cost more than the calls.
      if (i + LookAhead < count) __builtin_prefetch(_members[i + LookAhead]);
      if (Behaviour* member = _members[i]) RunReported([member] { (member->*Callback)(); });
    }
    if (!std::exchange(_hasHoles, false)) return;
    std::erase(_members, nullptr);
    for (int place = 0; Behaviour * member : _members) member->_places[_step] = place++;
  }

  static StepList& For(int step) {
    [[clang::no_destroy]] static StepList s_lists[] = {
        StepList(Behaviour::FrameStep), StepList(Behaviour::AnimationStep),
        StepList(Behaviour::LateStep), StepList(Behaviour::FixedStep)};
    return s_lists[step];
  }

 private:
  static constexpr std::size_t LookAhead = 16;

  Behaviour::Step _step;
  std::vector<Behaviour*> _members;
  bool _hasHoles = false;
};

namespace {

[[clang::no_destroy]] std::deque<Ref<Behaviour>> s_waitingToStart;

}  // namespace

void Behaviour::SetEnabled(bool enabled) {
  _enabled = enabled;
  if (_woken) RunReported([this] { Synchronise(); });
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!IsOwnerActive()) {
    Console::Error(fmt::format("A routine cannot start on '{}', which is inactive", Name()));
    return nullptr;
  }
  // Pruned only when it would have to grow, so that starting many routines stays linear.
  if (_routines.size() == _routines.capacity()) {
    std::erase_if(_routines, [](const RoutineHandle& each) { return each->IsDone(); });
    _routines.reserve(_routines.size() * 2);
  }
  const RoutineHandle handle = Make<RunningRoutine>(std::move(routine));
  _routines.push_back(handle);
  handle->Begin();
  return handle;
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  if (handle) handle->Stop();
}

void Behaviour::StopAllRoutines() {
  for (const RoutineHandle& routine : std::exchange(_routines, {})) routine->Stop();
}

bool Behaviour::IsOwnerActive() const {
  return !IsBeingDestroyed() && GetSceneObject().IsActiveInHierarchy();
}

// Each callback may change the state again, so it is read anew after every one.
void Behaviour::Synchronise() {
  if (!_woken && IsOwnerActive()) {
    _woken = true;
    OnWake();
  }
  if (!IsOwnerActive()) StopAllRoutines();
  if (_running == (_enabled && IsOwnerActive())) return;
  _running = !_running;
  if (_running) {
    AttachToFrameLoop();
    _started ? JoinSteps() : s_waitingToStart.push_back(this);
    OnEnable();
  } else {
    LeaveSteps();
    OnDisable();
  }
}

void Behaviour::SendDestroy() {
  RunReported([this] { Synchronise(); });
  if (_woken && !std::exchange(_destroySent, true)) RunReported([this] { OnDestroy(); });
}

void Behaviour::OnDispose() {
  SendDestroy();
  Component::OnDispose();
}

void Behaviour::Decline(Step step) {
  StepList::For(step).Remove(*this);
  _places[step] = Declined;
}

void Behaviour::JoinSteps() {
  for (int step = 0; step < StepCount; ++step) StepList::For(step).Add(*this);
}

void Behaviour::LeaveSteps() {
  for (int step = 0; step < StepCount; ++step) StepList::For(step).Remove(*this);
}

void Behaviour::StartWaiting() {
  while (!s_waitingToStart.empty()) {
    const Ref<Behaviour> next = std::move(s_waitingToStart.front());
    s_waitingToStart.pop_front();
    if (!next || !next->_running || std::exchange(next->_started, true)) continue;
    next->JoinSteps();
    RunReported([&] { next->OnStart(); });
  }
}

void Behaviour::AttachToFrameLoop() {
  static bool s_attached = false;
  if (std::exchange(s_attached, true)) return;
  using FrameLoop::On;
  On(FramePhase::Start).Add(&StartWaiting);
  On(FramePhase::Fixed).Add([] { StepList::For(FixedStep).Run<&Behaviour::OnFixedStep>(); });
  On(FramePhase::Frame).Add([] { StepList::For(FrameStep).Run<&Behaviour::OnFrame>(); });
  On(FramePhase::Animation).Add([] {
    StepList::For(AnimationStep).Run<&Behaviour::OnAnimationStep>();
  });
  On(FramePhase::Late).Add([] { StepList::For(LateStep).Run<&Behaviour::OnLateFrame>(); });
  On(FramePhase::LateStart).Add(&StartWaiting);
}

}  // namespace Engine
