// The game's own code module.
#pragma once

#include <string_view>

#include "framework/kernel/framework.h"

namespace Game {

using namespace DODuzuvozav;

inline constexpr std::string_view GameModuleName = "Game";

void DeclareGame(Module& module);

// Its parts, each defined in the `*_api.cpp` file beside the classes that it describes.
void DeclareScriptBinding(Module& module);
void DeclareScrollSnapHelper(Module& module);

}  // namespace Game
