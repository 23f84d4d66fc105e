// The console: plain lines go to stdout, warnings and errors to stderr. Any thread may write.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/event.h"

namespace Engine::Console {

enum class Severity { Plain, Warning, Error };

void Log(std::string_view line);
void Warn(std::string_view line);
void Error(std::string_view line);

// A plain line that a script printed. It appears even while the console is switched off.
void Print(std::string_view line);

void SetEnabled(bool enabled);

// A listener hears each line that appears, on the writer's thread and one line at a time.
ListenerId AddListener(std::function<void(Severity, std::string_view)> listener);
void RemoveListener(ListenerId id);

}  // namespace Engine::Console
