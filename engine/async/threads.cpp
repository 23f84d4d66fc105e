/*
 * Keeps two queues of jobs, one that the main thread empties in batches and one served by workers
 * started on demand. Each has its own mutex, and jobs run with neither held, so a job may post to
 * either.
 */
#include "engine/async/threads.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/error.h"

namespace Engine {
namespace {

using Job = std::function<void()>;

std::atomic<int> s_mainThreadId = CurrentThreadId();
[[clang::no_destroy]] std::mutex s_postedMutex;
[[clang::no_destroy]] std::vector<Job> s_posted;

std::vector<Job> TakePosted() {
  const std::scoped_lock lock(s_postedMutex);
  return std::exchange(s_posted, {});
}

class Pool {
 public:
  void Post(Job job) {
    const std::scoped_lock lock(_mutex);
    _jobs.push_back(std::move(job));
    // A woken worker counts as idle until it takes its job, and that job counts as queued until
    // then. With one idle worker, a second queued job makes 2 > 1 and starts another.
    if (_jobs.size() > _idle && _workers.size() < MaxWorkers) {
      _workers.emplace_back([this] { Work(); });
    }
    _changed.notify_one();
  }

  void Join() {
    std::unique_lock lock(_mutex);
    _joining = true;
    _changed.notify_all();
    // A job may post another, which may start a worker.
    while (!_workers.empty()) {
      // Taken out before unlocking, as a job may post and make the vector grow. The worker needs
      // the mutex to finish.
      std::thread worker = std::move(_workers.back());
      _workers.pop_back();
      lock.unlock();
      worker.join();
      lock.lock();
    }
    _joining = false;
  }

 private:
  // Jobs mostly wait for disks and resolvers, so there are more workers than cores.
  static constexpr std::size_t MaxWorkers = 16;

  void Work() {
    while (const Job job = Take()) RunReported(job);
  }

  Job Take() {
    std::unique_lock lock(_mutex);
    ++_idle;
    _changed.wait(lock, [this] { return _joining || !_jobs.empty(); });
    --_idle;
    // Queued jobs are taken even while joining, so the queue is drained first; the null job then
    // ends the loop in `Work`.
    if (_jobs.empty()) return nullptr;
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    return job;
  }

  std::mutex _mutex;
  std::condition_variable _changed;
  std::deque<Job> _jobs;
  std::vector<std::thread> _workers;
  std::size_t _idle = 0;
  bool _joining = false;
};

[[clang::no_destroy]] Pool s_pool;

}  // namespace

int CurrentThreadId() {
  static std::atomic<int> s_last = 0;
  thread_local const int s_id = ++s_last;
  return s_id;
}

void MainThread::Claim() { s_mainThreadId = CurrentThreadId(); }

bool MainThread::IsCurrent() { return s_mainThreadId == CurrentThreadId(); }

void MainThread::Post(Job job) {
  const std::scoped_lock lock(s_postedMutex);
  s_posted.push_back(std::move(job));
}

void MainThread::RunPosted() {
  for (Job& job : TakePosted()) RunReported(std::exchange(job, nullptr));
}

void MainThread::DropPosted() {
  // Destroying a job destroys its captures, which may post again, hence the loop.
  while (!TakePosted().empty()) {
  }
}

void ThreadPool::Post(Job job) { s_pool.Post(std::move(job)); }

void ThreadPool::Join() { s_pool.Join(); }

}  // namespace Engine
