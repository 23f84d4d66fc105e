/*
 * Turns the command line into Options, checks the number ranges and works out a data folder if
 * none is given. A broken rule raises an error.
 */
#include "player/options.h"

#include <cstdlib>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "engine/core/error.h"
#include "framework/kernel/crypto/kq_crypto_utils.h"

namespace Player {
namespace {

namespace fs = std::filesystem;
using namespace DODuzuvozav;

// Every package is called "package", so its place tells one game's data from another's.
std::string DefaultDataFolder(const std::string& package) {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_DATA_HOME counts as unset.
  const bool hasDataHome = dataHome && *dataHome;
  if (!hasDataHome && !home)
    Raise(ErrorKind::Argument, "give --data, or set XDG_DATA_HOME or HOME");
  const fs::path root = hasDataHome ? fs::path(dataHome) : fs::path(home) / ".local/share";
  // Resolves links and relative parts, so one package gets the same folder however its path is
  // written.
  const fs::path place = fs::canonical(package);
  // A package at /games/chess/package gets "chess-" and a hash of that whole path. The hash
  // separates two games whose parent folders share a name; moving the package changes it, and so
  // the folder.
  return root / "kq-player" /
         fmt::format("{}-{}", place.parent_path().filename().string(),
                     KQCryptoUtils::MD5EncodeString16(place.string()));
}

}  // namespace

std::optional<Options> Options::Parse(int argc, const char* const* argv) {
  Options options;
  CLI::App app("Plays a game that kq-pack has packed.", "kq-player");
  app.add_option("PACKAGE", options.package, "The packer's package folder")
      ->required()
      ->check(CLI::ExistingDirectory);
  app.add_option("--data", options.data, "The persistent data folder");
  app.add_option("--device", options.device, "A device profile");
  app.add_flag("--headless", options.headless, "No window and no sound device");
  app.add_option("--fps", options.fps, "Frames a second; 0 runs unpaced");
  app.add_option("--fixed-step", options.fixedStep, "Seconds of game time a frame, unpaced");
  app.add_option("--frames", options.frames, "Quit after this many frames");
  app.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file");

  // Only the request for help is caught. Other parse errors go on to main, which prints them.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    fmt::print("{}", app.help());
    return std::nullopt;
  }
  const auto require = [](bool holds, std::string_view rule) {
    if (!holds) Raise(ErrorKind::Argument, "{}", rule);
  };
  // Zero passes but 0.005 does not. NaN is refused as well, because its comparisons are false.
  require(options.fps == 0 || options.fps >= 0.01, "--fps is 0 or at least 0.01");
  require(!options.fixedStep || (*options.fixedStep > 0 && *options.fixedStep <= 3600),
          "--fixed-step is above 0 and at most 3600");
  require(options.frames.value_or(0) >= 0, "--frames cannot be negative");
  if (options.data.empty()) options.data = DefaultDataFolder(options.package);
  return options;
}

}  // namespace Player
