// The kernel's start-up. A program loads its code modules, then calls the two load hooks on the
// main thread before the first frame. Nothing here catches a failure.
#pragma once

#include <vector>

#include "engine/inject/container.h"
#include "framework/kernel/startup/declaration_scan.h"

namespace DODuzuvozav::KQInitializeProxy {

// The first load hook: `Startup`, after `Shutdown` if it has run before.
void RuntimeInitialize();
// The second load hook: sets up the task scheduler and the HTTP library.
void SdkInitialize();

// Scans the modules, fills a new container, starts the plugins and runs the start-up hooks.
void Startup();
// Only marks the kernel as stopped; nothing is torn down.
void Shutdown();

// Empty until the start-up has made it.
Ref<Engine::Container>& Container();

// The shutdown hooks that the last scan found.
const std::vector<LifecycleMethodInfo>& ShutdownMethods();

}  // namespace DODuzuvozav::KQInitializeProxy
