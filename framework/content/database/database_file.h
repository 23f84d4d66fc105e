// One database file: the handle that all its connections share, and the queue of their work. The
// queue is the file's lock. Work runs in call order, and work that waits holds no thread.
// Main thread only.
#pragma once

#include <atomic>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "framework/content/database/sql_database.h"

namespace DODuzuvozav {

// What a connection's work needs of it, and may outlive it with.
struct DatabaseSession {
  std::string password;
  bool isClosed = false;
};

class DatabaseWork {
 public:
  virtual ~DatabaseWork() = default;

  // On a worker.
  virtual void Run(SqlDatabase& database) = 0;
  // The rest is on the main thread. After `Run`, whatever is left to do with the handle.
  virtual void Continue() {}

  // Exactly one of these ends the work. They must not touch the handle.
  virtual void Succeed() = 0;
  virtual void Fail(const std::exception& error) = 0;
  virtual void FailAsClosed() = 0;
};

class DatabaseFile final : public Object {
 public:
  // Every path to one file gives the same object.
  static Ref<DatabaseFile> At(const std::string& path);

  explicit DatabaseFile(std::string path) : _path(std::move(path)) {}

  void Queue(std::shared_ptr<DatabaseSession> session, std::unique_ptr<DatabaseWork> work);
  // Closes the handle in the background, once the work queued so far has ended.
  void QueueClose() { Queue(nullptr, nullptr); }

  // For whoever is about to replace, rename or delete the file: closes the handle now, or as soon
  // as the statement that is using it ends. The next statement opens a new one.
  void CloseHandleSoon();

 private:
  // Without work, a request to close the handle.
  struct Entry {
    std::shared_ptr<DatabaseSession> session;
    std::unique_ptr<DatabaseWork> work;
  };

  static void FinishAll();

  Task<> RunQueue();
  Task<> RunFirst();
  void FinishQueue();
  SqlDatabase& Open(const std::string& password);
  void CloseHandle();

  const std::string _path;
  // The first entry is the one under way.
  std::deque<Entry> _queue;
  bool _inStatement = false;
  bool _closeAfterStatement = false;
  std::atomic<bool> _isOnWorker = false;
  // Guards opening and closing, since a background close may meet `CloseHandleSoon`.
  std::mutex _handleMutex;
  std::optional<SqlDatabase> _database;
  std::string _password;
};

}  // namespace DODuzuvozav
