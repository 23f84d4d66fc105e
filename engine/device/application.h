// The running application: its folders, its built-in resources, and pausing and ending it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/reflect/data_node.h"

namespace Engine::Application {

// Called once, before anything else runs. Creates the data folder and reads the preferences.
void Open(const std::string& packageFolder, const std::string& dataFolder);

// All are absolute and end without a separator.
const std::string& PackagePath();
const std::string& PersistentDataPath();
// The package's content files. On Android, where they lie inside the package, this is a URL.
std::string StreamingAssetsPath();

// The package's file "resources/<name>.yaml".
std::string ResourcePath(std::string_view name);
// None when the package has no such resource; a format error names the file.
std::optional<DataNode> LoadResource(std::string_view name);

// The `version` of the resource "GameSettings"; "1.0.0" without one.
std::string Version();

// Whether the run has no window, and so nobody who could play. The player sets it.
bool IsHeadless();
void SetHeadless(bool headless);

// Asks for the end of the run; the current frame is finished first. The first code given counts.
void Quit(std::optional<int> code = std::nullopt);
bool IsQuitRequested();
// The code given to `Quit`; else 1 after an uncaught error, and 0 otherwise.
int ExitStatus();

// Tells the behaviours of a change. A pause then raises `Suspending` and saves the preferences.
void SetPaused(bool paused);
bool IsPaused();

// Raised at a pause and at the quit, after the behaviours: the process may not run again.
Event<>& Suspending();
// Raised at the quit, after `Suspending`: whoever runs threads of its own joins them here.
Event<>& Closing();

// Ends the run: the behaviours hear of the quit, the preferences are saved, the workers are joined,
// and only then are routines, tasks and the scene destroyed. A second call does nothing.
void Close();

}  // namespace Engine::Application
