// The latest calls that a stand-in received. Any thread may use it.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class CallLog {
 public:
  void Add(std::string call) {
    const std::scoped_lock lock(_mutex);
    if (_calls.size() == MaxCalls) _calls.pop_front();
    _calls.push_back(std::move(call));
  }

  // Those since the last time, oldest first.
  std::vector<std::string> Take() {
    const std::scoped_lock lock(_mutex);
    const auto calls = std::exchange(_calls, {});
    return {calls.begin(), calls.end()};
  }

 private:
  // A game may make a call in every frame.
  static constexpr std::size_t MaxCalls = 256;

  std::mutex _mutex;
  std::deque<std::string> _calls;
};

}  // namespace Engine
