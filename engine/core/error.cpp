/*
 * Builds and throws formatted errors, and turns uncaught ones into console lines. `KindOf` and
 * `TraceOf` test for the engine's own `Error` first and fall back for other exceptions.
 */
#include "engine/core/error.h"

#include <atomic>

#include "engine/core/console.h"
#include "engine/reflect/type_info.h"

namespace Engine {
namespace {

std::atomic<bool> s_anyUncaught = false;

}  // namespace

void RaiseFormatted(std::string_view kind, fmt::string_view format, fmt::format_args args) {
  throw Error(kind, fmt::vformat(format, args));
}

std::string KindOf(const std::exception& error) {
  const auto* own = dynamic_cast<const Error*>(&error);
  return own ? own->Kind() : TypeInfo::Of(typeid(error)).name;
}

// The view points into `error` and must not outlive it.
std::string_view TraceOf(const std::exception& error) {
  const auto* own = dynamic_cast<const Error*>(&error);
  return own ? std::string_view(own->Trace()) : std::string_view();
}

void ReportUncaught(const std::exception& error) {
  // Set even if the console is switched off, and not reset here.
  s_anyUncaught = true;
  const std::string_view trace = TraceOf(error);
  Console::Error(
      fmt::format("{}: {}{}{}", KindOf(error), error.what(), trace.empty() ? "" : "\n", trace));
}

bool AnyUncaughtError() { return s_anyUncaught; }

}  // namespace Engine
