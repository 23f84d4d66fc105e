// The player: opens a package, boots its game and runs the frames.
#pragma once

#include "player/options.h"

namespace Player {

// Loads the modules and opens the device profile, the package and the data folder. Raises an error
// of one line when one of them cannot be used.
void Open(const Options& options);

// Runs both load hooks and puts the event system and the launch manager in the scene; the game
// launches in the first frame.
void Boot();

// Boots, runs frames until the game or a signal ends it, and closes. Gives the exit status.
int Run(const Options& options);

}  // namespace Player
