// Errors: exceptions that carry a kind name and, when they come from a script, its traceback.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace Engine {

// The kinds that more than one folder raises. A folder may name further kinds of its own.
namespace ErrorKind {
inline constexpr std::string_view Argument = "ArgumentError";
inline constexpr std::string_view Cancelled = "CancelledError";
inline constexpr std::string_view Destroyed = "DestroyedObjectError";
inline constexpr std::string_view File = "FileError";
inline constexpr std::string_view Format = "FormatError";
inline constexpr std::string_view InvalidCast = "InvalidCastError";
inline constexpr std::string_view InvalidOperation = "InvalidOperationError";
inline constexpr std::string_view KeyNotFound = "KeyNotFoundError";
inline constexpr std::string_view Network = "NetworkError";
inline constexpr std::string_view OutOfRange = "OutOfRangeError";
inline constexpr std::string_view Overflow = "OverflowError";
inline constexpr std::string_view Script = "ScriptError";
}  // namespace ErrorKind

class Error : public std::runtime_error {
 public:
  Error(std::string_view kind, const std::string& message, std::string trace = {})
      : std::runtime_error(message), _kind(kind), _trace(std::move(trace)) {}

  const std::string& Kind() const { return _kind; }
  const std::string& Trace() const { return _trace; }

 private:
  std::string _kind;
  std::string _trace;
};

[[noreturn]] void RaiseFormatted(std::string_view kind, fmt::string_view format,
                                 fmt::format_args args);

template <class... Args>
[[noreturn]] void Raise(std::string_view kind, fmt::format_string<Args...> format, Args&&... args) {
  RaiseFormatted(kind, format, fmt::make_format_args(args...));
}

// These two serve any exception: a library's has its class name as kind, and no trace.
std::string KindOf(const std::exception& error);
std::string_view TraceOf(const std::exception& error);

// Writes an error that nobody handled to the console, and remembers it for the exit status.
void ReportUncaught(const std::exception& error);
bool AnyUncaughtError();

// Runs `action` and reports what it raises, so that one callback cannot end a whole frame.
template <class Action>
void RunReported(Action&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ReportUncaught(error);
  }
}

}  // namespace Engine
