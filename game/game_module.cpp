/*
 * Declares the module by passing it to each of its parts in turn.
 */
#include "game/game_module.h"

namespace Game {

void DeclareGame(Module& module) {
  DeclareScriptBinding(module);
  DeclareScrollSnapHelper(module);
  DeclareEffects(module);
  DeclareGameGraphics(module);
  DeclareInputRelays(module);
  DeclareGameUtilities(module);
}

}  // namespace Game
