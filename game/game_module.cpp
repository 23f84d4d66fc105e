#include "game/game_module.h"

namespace Game {

void DeclareGame(Module& module) {
  DeclareScriptBinding(module);
  DeclareScrollSnapHelper(module);
}

}  // namespace Game
