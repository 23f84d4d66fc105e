// Another program, run by a test: the player, the packer or a server.
#pragma once

#include <csignal>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_folder.h"

namespace Testing {

struct Outcome {
  // 128 plus the signal's number when one ended the program.
  int status = 0;
  std::string out;
  std::string err;
};

// It never outlives this object or the test's process.
class Process {
 public:
  // `environment` holds NAME=value to set a variable and NAME to remove one.
  explicit Process(const std::vector<std::string>& command,
                   const std::vector<std::string>& environment = {});
  ~Process();

  int Id() const { return _id; }
  bool IsRunning();
  void Signal(int signal) const;

  // What it has written so far.
  std::string Out() const;
  std::string Err() const;

  // False when the program ends, or the time runs out, before `text` is on its stdout.
  bool WaitForOutput(std::string_view text, double seconds = 60);
  // Kills a program that has not ended in time.
  Outcome Finish(double seconds = 120);

 private:
  TempFolder _streams;
  int _id = 0;
  std::optional<int> _status;
};

Outcome RunProgram(const std::vector<std::string>& command,
                   const std::vector<std::string>& environment = {});

}  // namespace Testing
