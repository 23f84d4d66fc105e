// nginx on loopback, publishing a folder as a game's content server would.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/process.h"

namespace Testing {

class StaticServer {
 public:
  // `root` need not exist yet. Requests may be sent at once.
  explicit StaticServer(const std::string& root);

  std::string Url(std::string_view path = "/") const;
  // The paths that were asked for since the last call, in the order of their answers.
  std::vector<std::string> TakeRequests();

 private:
  void WaitForAnswer();

  TempFolder _folder;
  std::optional<Process> _nginx;
  int _port = 0;
  std::size_t _taken = 0;
};

}  // namespace Testing
