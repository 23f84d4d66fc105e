/*
 * Parses the options, opens the game and runs it; an exception before the run gives exit code 2.
 */
#include <cstdio>
#include <exception>

#include "player/player.h"

int main(int argc, char** argv) {
  constexpr int Unusable = 2;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);

  std::optional<Player::Options> options;
  try {
    options = Player::Options::Parse(argc, argv);
    // Empty after a request for help, which is no failure.
    if (!options) return 0;
    Player::Open(*options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kq-player: %s\n", error.what());
    return Unusable;
  }
  return Player::Run(*options);
}
