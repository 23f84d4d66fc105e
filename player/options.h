// The player's command line.
#pragma once

#include <optional>
#include <string>

namespace Player {

struct Options {
  // None after `--help`, which this prints. Raises an error of one line for bad options.
  static std::optional<Options> Parse(int argc, const char* const* argv);

  std::string package;
  std::string data;
  std::string device;
  std::string screenshot;
  bool headless = false;
  // 0 runs unpaced.
  double fps = 60;
  std::optional<double> fixedStep;
  std::optional<int> frames;
};

}  // namespace Player
