/*
 * Runs a child program with its output going to files, which can be read while it runs and never
 * block it as a full pipe would. Waiting is done by polling, and the exit status is kept once the
 * child has been reaped. `Finish` and the destructor kill a child that is still there.
 */
#include "tests/support/process.h"

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/async/clock.h"
#include "engine/device/files.h"

namespace Testing {
namespace {

template <class Condition>
bool PollFor(double seconds, Condition condition) {
  const double end = Engine::Time::RealTime() + seconds;
  // Tested before the clock, so even a limit of 0 seconds checks once.
  while (!condition()) {
    if (Engine::Time::RealTime() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace

Process::Process(const std::vector<std::string>& command,
                 const std::vector<std::string>& environment) {
  // `env` makes the changes, so that the child does next to nothing between fork and exec.
  std::vector<std::string> words = {"/usr/bin/env"};
  for (const std::string& change : environment) {
    const bool sets = change.find('=') != change.npos;
    // `env` wants its options ahead of assignments: changes `A=1` and `B` give `--unset=B A=1`.
    words.insert(sets ? words.end() : words.begin() + 1, sets ? change : "--unset=" + change);
  }
  words.insert(words.end(), command.begin(), command.end());
  std::vector<char*> arguments;
  // These point into `words`, which must not change from here on.
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  // Created before the fork, because the child opens them without asking for creation.
  const std::string out = _streams.Write("out", "");
  const std::string err = _streams.Write("err", "");

  _id = ::fork();
  // Only the child goes on from here. It takes a group of its own for `Finish` to kill, and exits
  // with 127 if the program cannot be started.
  if (_id != 0) return;
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  ::dup2(::open("/dev/null", O_RDONLY | O_CLOEXEC), STDIN_FILENO);
  ::dup2(::open(out.c_str(), O_WRONLY | O_CLOEXEC), STDOUT_FILENO);
  ::dup2(::open(err.c_str(), O_WRONLY | O_CLOEXEC), STDERR_FILENO);
  ::execv(arguments.front(), arguments.data());
  ::_exit(127);
}

Process::~Process() { Finish(0); }

bool Process::IsRunning() {
  int status = 0;
  if (!_status && ::waitpid(_id, &status, WNOHANG) == _id) {
    // Death by a signal is reported as shells do: SIGKILL, 9, gives 137.
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return !_status;
}

void Process::Signal(int signal) const {
  // A reaped child's number may already belong to another process.
  if (!_status) ::kill(_id, signal);
}

std::string Process::Out() const { return Engine::Files::Read(_streams.Path("out")); }

std::string Process::Err() const { return Engine::Files::Read(_streams.Path("err")); }

bool Process::WaitForOutput(std::string_view text, double seconds) {
  const auto seen = [&] { return Out().find(text) != std::string::npos; };
  PollFor(seconds, [&] { return !IsRunning() || seen(); });
  // Looks again, for text written just before the child ended.
  return seen();
}

Outcome Process::Finish(double seconds) {
  if (!PollFor(seconds, [this] { return !IsRunning(); })) {
    // The whole group, for a server that has workers.
    ::kill(-_id, SIGKILL);
    // The child may not have made its group yet, so it is also killed by its own number.
    Signal(SIGKILL);
    PollFor(60, [this] { return !IsRunning(); });
  }
  return {_status.value_or(-1), Out(), Err()};
}

Outcome RunProgram(const std::vector<std::string>& command,
                   const std::vector<std::string>& environment) {
  return Process(command, environment).Finish();
}

}  // namespace Testing
