/*
 * Writes whole lines to the standard streams and then hands them to the listeners. One mutex
 * covers both the output and the list of listeners, since `Event` has no lock of its own.
 */
#include "engine/core/console.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Engine::Console {
namespace {

std::atomic<bool> s_enabled = true;
// Recursive, because a listener runs with it held and may itself write a line or add or remove a
// listener.
[[clang::no_destroy]] std::recursive_mutex s_mutex;
[[clang::no_destroy]] constinit Event<Severity, std::string_view> s_written;

void Write(Severity severity, std::string_view line) {
  const std::scoped_lock lock(s_mutex);
  std::FILE* stream = severity == Severity::Plain ? stdout : stderr;
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stream);
  // Flushed at once, so the line is not lost in a buffer if the process dies.
  std::fflush(stream);
  s_written.Invoke(severity, line);
}

}  // namespace

void Log(std::string_view line) {
  if (s_enabled) Write(Severity::Plain, line);
}

void Warn(std::string_view line) {
  if (s_enabled) Write(Severity::Warning, line);
}

void Error(std::string_view line) {
  if (s_enabled) Write(Severity::Error, line);
}

void Print(std::string_view line) { Write(Severity::Plain, line); }

void SetEnabled(bool enabled) { s_enabled = enabled; }

ListenerId AddListener(std::function<void(Severity, std::string_view)> listener) {
  const std::scoped_lock lock(s_mutex);
  return s_written.Add(std::move(listener));
}

void RemoveListener(ListenerId id) {
  const std::scoped_lock lock(s_mutex);
  s_written.Remove(id);
}

}  // namespace Engine::Console
