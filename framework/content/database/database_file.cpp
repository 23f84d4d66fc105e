#include "framework/content/database/database_file.h"

#include <filesystem>
#include <limits>
#include <unordered_map>

#include "engine/core/console.h"
#include "engine/core/scope_exit.h"
#include "engine/device/application.h"

namespace DODuzuvozav {
namespace {

// How long the quit waits for the work that is under way or queued.
constexpr double SecondsToFinish = 5;

[[clang::no_destroy]] std::unordered_map<std::string, Ref<DatabaseFile>> s_files;
std::atomic<double> s_deadline = std::numeric_limits<double>::infinity();

bool IsPastDeadline() { return Time::RealTime() > s_deadline; }

}  // namespace

Ref<DatabaseFile> DatabaseFile::At(const std::string& path) {
  if (path.empty() || path.find('\0') != path.npos) {
    Raise(ErrorKind::Argument, "'{}' is not the path of a database", path);
  }
  if (s_files.empty()) Application::Closing().Add(&FinishAll);
  const std::string fullPath = std::filesystem::weakly_canonical(std::filesystem::absolute(path));
  Ref<DatabaseFile>& file = s_files[fullPath];
  if (!file) file = Make<DatabaseFile>(fullPath);
  return file;
}

void DatabaseFile::Queue(std::shared_ptr<DatabaseSession> session,
                         std::unique_ptr<DatabaseWork> work) {
  _queue.push_back({std::move(session), std::move(work)});
  if (_queue.size() == 1) RunQueue().Forget();
}

void DatabaseFile::CloseHandleSoon() {
  _closeAfterStatement = _inStatement;
  if (!_inStatement) CloseHandle();
}

// Files are never dropped, so these tasks need not hold theirs.
Task<> DatabaseFile::RunQueue() {
  for (; !_queue.empty(); _queue.pop_front()) co_await RunFirst();
}

Task<> DatabaseFile::RunFirst() {
  DatabaseWork* work = _queue.front().work.get();
  const auto session = _queue.front().session;
  if (work && session->isClosed) {
    co_await NextFrame();
    work->FailAsClosed();
    co_return;
  }

  _inStatement = work != nullptr;
  _isOnWorker = true;
  co_await ToThreadPool();
  std::exception_ptr failure;
  try {
    work ? work->Run(Open(session->password)) : CloseHandle();
  } catch (const std::exception&) {
    failure = std::current_exception();
  }
  _isOnWorker = false;
  _isOnWorker.notify_all();
  co_await ToMainThread();
  if (!work) co_return;

  try {
    const ScopeExit done([this] {
      _inStatement = false;
      if (_closeAfterStatement) CloseHandleSoon();
    });
    if (failure) std::rethrow_exception(failure);
    work->Continue();
  } catch (const std::exception& error) {
    work->Fail(error);
    co_return;
  }
  work->Succeed();
}

SqlDatabase& DatabaseFile::Open(const std::string& password) {
  const std::scoped_lock lock(_handleMutex);
  // A connection must not get in on a handle that another opened with the right key.
  if (!_database || password != _password) {
    if (_database && _database->IsInTransaction()) {
      Raise(ErrorKind::InvalidOperation, "the file is in a transaction under another key");
    }
    _database.emplace(_path, password, &IsPastDeadline);
    _password = password;
  }
  return *_database;
}

void DatabaseFile::CloseHandle() {
  const std::scoped_lock lock(_handleMutex);
  _database.reset();
}

// What a script saves as the game ends should reach the disk, although no callback can follow.
void DatabaseFile::FinishAll() {
  s_deadline = Time::RealTime() + SecondsToFinish;
  for (const auto& [path, file] : s_files) ThreadPool::Post([file = file] { file->FinishQueue(); });
  ThreadPool::Join();
}

void DatabaseFile::FinishQueue() {
  // The first entry went to the pool before this job did, so it is sure to get a worker.
  _isOnWorker.wait(true);
  if (!_queue.empty()) _queue.pop_front();
  for (; !_queue.empty(); _queue.pop_front()) {
    const auto& [session, work] = _queue.front();
    if (!work || session->isClosed) continue;
    try {
      if (IsPastDeadline()) Raise(ErrorKind::Cancelled, "there was no time left");
      work->Run(Open(session->password));
    } catch (const std::exception& error) {
      Console::Error(fmt::format("At the quit, work on '{}' failed: {}", _path, error.what()));
    }
  }
  CloseHandle();
}

}  // namespace DODuzuvozav
