// The code modules that the player is made of.
#pragma once

namespace Player {

void LoadModules();

}  // namespace Player
