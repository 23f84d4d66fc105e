/*
 * Loads the player's modules in a fixed order, each by its name and the function that describes
 * its classes.
 */
#include "player/modules.h"

#include "engine/engine_module.h"
#include "engine/reflect/modules.h"
#include "framework/content/content_module.h"
#include "framework/kernel/kernel_module.h"
#include "framework/net/net_module.h"
#include "framework/script_host/script_host_module.h"
#include "framework/ui/ui_module.h"
#include "game/game_module.h"
#include "platform/platform_module.h"
#include "plugins/dzr/dzr_module.h"

namespace Player {

using namespace DODuzuvozav;

// Lowest layer first: a class must be described before those that derive from it.
void LoadModules() {
  Modules::Load("engine", &DeclareEngine);
  Modules::Load(KernelModuleName, &DeclareKernel);
  Modules::Load(ScriptHostModuleName, &DeclareScriptHost);
  Modules::Load(ContentModuleName, &DeclareContent);
  Modules::Load(NetModuleName, &DeclareNet);
  Modules::Load(UIModuleName, &DeclareUI);
  // Needs the kernel loaded before it, since its components derive from KQComponent. A new module
  // likewise goes below each one whose classes it extends.
  Modules::Load(PlatformModuleName, &DeclarePlatform);
  Modules::Load(Plugin::DZR::DZRModuleName, &Plugin::DZR::DeclareDZR);
  Modules::Load(Game::GameModuleName, &Game::DeclareGame);
}

}  // namespace Player
