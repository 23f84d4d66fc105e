// The game's own code module.
#pragma once

#include <string_view>

#include "game/game.h"

namespace Game {

inline constexpr std::string_view GameModuleName = "Game";

void DeclareGame(Module& module);

// Its parts, each defined in the `*_api.cpp` file beside the classes that it describes.
void DeclareEffects(Module& module);
void DeclareGameGraphics(Module& module);
void DeclareGameUtilities(Module& module);
void DeclareInputRelays(Module& module);
void DeclareScriptBinding(Module& module);
void DeclareScrollSnapHelper(Module& module);

}  // namespace Game
