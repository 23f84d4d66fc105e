// The namespace of the game's own module, which sees the framework's and the engine's names.
#pragma once

#include "framework/kernel/framework.h"

namespace Game {

using namespace DODuzuvozav;

}  // namespace Game
