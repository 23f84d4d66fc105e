#include "engine/async/routine.h"

#include <vector>

namespace Engine {
namespace {

[[clang::no_destroy]] std::vector<RoutineHandle> s_running;

}  // namespace

bool Routine::promise_type::SuspendFor(Wait& wait, Frame) {
  if (!_run->_done && wait.IsOver()) return false;
  _run->_wait = &wait;
  return true;
}

void Routine::await_suspend(Frame caller) {
  promise_type& promise = _frame.promise();
  promise._caller = caller;
  promise._run = caller.promise()._run;
  promise._run->_innermost = _frame;
}

RunningRoutine::RunningRoutine(Routine routine)
    : _root(std::move(routine)), _innermost(_root._frame), _done(!_innermost) {
  if (_innermost) _innermost.promise()._run = this;
}

void RunningRoutine::Begin() {
  const RoutineHandle self(this);
  Resume();
  if (!_done) s_running.push_back(self);
}

void RunningRoutine::Stop() {
  _done = true;
  if (!_inStep) _root = {};
}

// Entering and leaving a nested routine both pass through this loop, so the native stack stays
// flat and a stop is noticed at each.
void RunningRoutine::Resume() {
  if (_done) return;
  _inStep = true;
  RunReported([this] {
    if (_wait) {
      // A condition that raises ends the routine, rather than raising again in every frame.
      try {
        if (!_wait->IsOver()) return;
      } catch (const std::exception&) {
        _done = true;
        throw;
      }
      _wait = nullptr;
    }
    while (!_done && !_wait) {
      const Routine::Frame frame = _innermost;
      frame.resume();
      if (!frame.done()) continue;
      _innermost = frame.promise()._caller;
      _done |= !_innermost;
      if (_done && frame.promise()._error) std::rethrow_exception(frame.promise()._error);
    }
  });
  _inStep = false;
  if (_done) _root = {};
}

void RunningRoutine::ResumeAll() {
  // By index: a routine may start others, which have had their step for this frame.
  for (std::size_t i = 0, count = s_running.size(); i < count; ++i) s_running[i]->Resume();
  std::erase_if(s_running, [](const RoutineHandle& routine) { return routine->_done; });
}

void RunningRoutine::StopAll() {
  for (std::size_t i = 0; i < s_running.size(); ++i) s_running[i]->Stop();
  s_running.clear();
}

}  // namespace Engine
