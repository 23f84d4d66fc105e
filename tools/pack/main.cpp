/*
 * Runs the packer from the command line: the arguments become a project folder, an output folder
 * and options for a single call to Pack. The exit code is 0 when it is done, 1 when packing fails
 * and 2 when the arguments are wrong.
 */
#include <CLI/CLI.hpp>

#include "engine/core/console.h"
#include "tools/pack/packer.h"

using namespace DODuzuvozav;

int main(int argc, char** argv) {
  std::string project;
  std::string out;
  std::string platform = "Android";
  Packer::Options options;

  CLI::App app("Packs a game's project into a package and the files for its server.", "kq-pack");
  app.add_option("PROJECT", project, "The project folder")
      ->required()
      ->check(CLI::ExistingDirectory);
  app.add_option("OUT", out, "Receives package/, server/ and release.json")->required();
  app.add_option("--stamp", options.stamp, "The build's time stamp; default: from the content");
  app.add_option("--platform", platform, "The server's platform folder")
      ->check(CLI::IsMember({"Android", "iOS"}));
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    // Success is itself a ParseError, so it has to be caught first, or asking for help would count
    // as a mistake.
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    Console::Error(fmt::format("kq-pack: {}", error.what()));
    return 2;
  }
  if (platform == "iOS") options.platform = RuntimePlatform::iOS;

  try {
    Packer::Pack(project, out, options);
  } catch (const std::exception& error) {
    Console::Error(fmt::format("kq-pack: {}", error.what()));
    return 1;
  }
  return 0;
}
