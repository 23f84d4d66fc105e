/*
 * Declares the platform module by running its three parts in turn.
 */
#include "platform/platform_module.h"

namespace DODuzuvozav {

void DeclarePlatform(Module& module) {
  Game::DeclareSystemLinks(module);
  Game::DeclareNotifications(module);
  Game::DeclareServiceAdapters(module);
}

}  // namespace DODuzuvozav
