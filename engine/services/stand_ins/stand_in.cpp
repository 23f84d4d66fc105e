/*
 * Runs delayed answers on one background thread and passes calls on to a record. Post files each
 * job under its due time, and the thread, started by the first Post, sleeps until the earliest is
 * due and runs it outside the lock. Delayed answers for the main thread take the same way, but the
 * worker only hands them on. One mutex and one condition variable serve the worker and whoever
 * waits in SkipDelays.
 */
#include "engine/services/stand_ins/stand_in.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <thread>

#include "engine/async/threads.h"
#include "engine/core/console.h"
#include "engine/device/application.h"
#include "engine/device/call_log.h"
#include "engine/device/device_profile.h"
#include "engine/reflect/codec.h"

namespace Engine::StandIn {
namespace {

using Clock = std::chrono::steady_clock;
using Job = std::function<void()>;

// A thread of its own: a long delay in the thread pool would hold up the quit.
class Worker {
 public:
  void Post(double delay, Job job) {
    // A negative or NaN delay becomes 0. The cap of 1e9 s is 1e18 ns, which a 64-bit count of
    // nanoseconds still holds.
    const std::chrono::duration<double> seconds(delay > 0 ? std::min(delay, MaxDelay) : 0);
    const std::scoped_lock lock(_mutex);
    if (_isClosed) return;
    if (!_thread.joinable()) {
      _thread = std::thread([this] { Work(); });
      Application::Closing().Add([this] { Close(); });
    }
    // Rounding up keeps a job from coming early; a multimap keeps equal times in order of
    // insertion.
    _jobs.emplace(Clock::now() + std::chrono::ceil<Clock::duration>(seconds), std::move(job));
    _changed.notify_all();
  }

  // Not to be called from a job: _isBusy holds until that job returns, so the wait would not end.
  void SkipDelays() {
    std::unique_lock lock(_mutex);
    _isHurried = true;
    _changed.notify_all();
    _changed.wait(lock, [this] { return _jobs.empty() && !_isBusy; });
    _isHurried = false;
  }

 private:
  static constexpr double MaxDelay = 1e9;

  void Work() {
    std::unique_lock lock(_mutex);
    while (!_isClosed) {
      if (_jobs.empty()) {
        _changed.wait(lock);
      } else if (const auto due = _jobs.begin()->first; !_isHurried && Clock::now() < due) {
        _changed.wait_until(lock, due);
      } else {
        Job job = std::move(_jobs.extract(_jobs.begin()).mapped());
        _isBusy = true;
        // Unlocked, so that the job itself may call Post.
        lock.unlock();
        // The job becomes a temporary, so its captures are destroyed before the lock is taken
        // again.
        RunReported(std::exchange(job, nullptr));
        lock.lock();
        _isBusy = false;
        _changed.notify_all();
      }
    }
  }

  void Close() {
    {
      const std::scoped_lock lock(_mutex);
      _isClosed = true;
      _changed.notify_all();
    }
    // Joined outside the lock, which Work needs in order to see _isClosed.
    _thread.join();
    _jobs.clear();
  }

  std::mutex _mutex;
  std::condition_variable _changed;
  std::multimap<Clock::time_point, Job> _jobs;
  std::thread _thread;
  bool _isBusy = false;
  bool _isHurried = false;
  bool _isClosed = false;
};

[[clang::no_destroy]] Worker s_worker;
[[clang::no_destroy]] CallLog s_calls;

}  // namespace

ServiceAnswers ServiceAnswers::Read() { return Decode<ServiceAnswers>(Device::Profile().services); }

void RecordText(std::string call) {
  if (ServiceAnswers::Read().printCalls) Console::Log("[StandIn] " + call);
  s_calls.Add(std::move(call));
}

std::vector<std::string> TakeCalls() { return s_calls.Take(); }

void AnswerOnWorker(double delay, Job answer) { s_worker.Post(delay, std::move(answer)); }

void AnswerOnMainThread(double delay, Job answer) {
  if (delay > 0) {
    AnswerOnWorker(delay, std::bind_front(&MainThread::Post, std::move(answer)));
  } else {
    MainThread::Post(std::move(answer));
  }
}

void SkipDelays() { s_worker.SkipDelays(); }

}  // namespace Engine::StandIn
