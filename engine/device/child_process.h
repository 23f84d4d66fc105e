// Runs another program, without a shell. Phones cannot.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine::ChildProcess {

struct Outcome {
  int status = 0;
  // Of its standard output, without the line end.
  std::string firstLine;
};

// Blanks separate words. Single or double quotes keep blanks, and a backslash before a quote makes
// it a plain character.
std::vector<std::string> SplitArguments(std::string_view text);

// Waits for the program's end. Raises an error when it cannot be started.
Outcome Run(const std::string& program, std::vector<std::string> arguments);

}  // namespace Engine::ChildProcess
