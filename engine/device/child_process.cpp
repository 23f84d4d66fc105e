/*
 * Starts a program with its standard output tied to a pipe, reads that pipe to its end, and then
 * collects the exit status. The order matters: waiting before reading could hang once the program
 * fills the pipe. SplitArguments stands apart and turns one line of text into a word list of the
 * kind Run takes.
 */
#include "engine/device/child_process.h"

#include <cerrno>
#include <csignal>
#include <system_error>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/error.h"
#include "engine/core/scope_exit.h"
#include "engine/device/device_profile.h"

namespace Engine::ChildProcess {
namespace {

// Gives 0, or the reason why the program did not start.
int Spawn(std::vector<std::string>& words, int output, pid_t& child) {
  // Holds pointers into `words`, which must stay unchanged until the spawn returns; the null ends
  // the list.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  const ScopeExit releaseActions([&] { ::posix_spawn_file_actions_destroy(&actions); });
  ::posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);

  // The player ignores SIGPIPE, which a child would otherwise inherit.
  sigset_t restored;
  ::sigemptyset(&restored);
  ::sigaddset(&restored, SIGPIPE);
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  const ScopeExit releaseAttributes([&] { ::posix_spawnattr_destroy(&attributes); });
  ::posix_spawnattr_setsigdefault(&attributes, &restored);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  // Returns the error number itself instead of setting errno. A name without a slash is looked up
  // in PATH.
  return ::posix_spawnp(&child, argv.front(), &actions, &attributes, argv.data(), environ);
}

// Reads to the end, so that the program is never left waiting to write.
std::string ReadFirstLine(int input) {
  std::string text;
  char buffer[4096];
  while (const ssize_t count = ::read(input, buffer, sizeof buffer)) {
    // An interrupted read is tried again; any other error ends the loop with the text so far.
    if (count < 0 && errno != EINTR) break;
    if (count > 0 && text.find('\n') == text.npos) text.append(buffer, count);
  }
  return text.substr(0, text.find('\n'));
}

}  // namespace

std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> words;
  bool inWord = false;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!quote && (c == ' ' || c == '\t')) {
      inWord = false;
      continue;
    }
    // A quote also begins a word, so a bare "" gives an empty argument.
    if (!std::exchange(inWord, true)) words.emplace_back();
    // Empty at the end of the text, so a final backslash is kept as it is.
    const std::string_view next = text.substr(i + 1, 1);
    if (c == '\\' && (next == "\"" || next == "'")) {
      words.back() += text[++i];
    } else if (quote ? c == quote : c == '"' || c == '\'') {
      // The other kind of quote is plain inside a quoted part: "it's" gives it's.
      quote = quote ? 0 : c;
    } else {
      words.back() += c;
    }
  }
  return words;
}

Outcome Run(const std::string& program, std::vector<std::string> arguments) {
  const auto fail = [&](std::string_view reason) {
    Raise(ErrorKind::InvalidOperation, "cannot start '{}': {}", program, reason);
  };
  if (!Device::IsEditor() && Device::Platform() != RuntimePlatform::Desktop) {
    fail("a phone starts no programs");
  }
  int ends[2];
  // Close-on-exec keeps both ends out of the child; the copy made for its standard output does not
  // inherit the flag. Our own writing end is closed after the spawn, or the read would never see
  // the end.
  if (::pipe2(ends, O_CLOEXEC) != 0) fail(std::generic_category().message(errno));
  const ScopeExit closeInput([&] { ::close(ends[0]); });

  arguments.insert(arguments.begin(), program);
  pid_t child = 0;
  const int error = Spawn(arguments, ends[1], child);
  ::close(ends[1]);
  if (error != 0) fail(std::generic_category().message(error));

  Outcome outcome{.firstLine = ReadFirstLine(ends[0])};
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A program killed by a signal reports as shells do: signal 9 gives 137.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

}  // namespace Engine::ChildProcess
