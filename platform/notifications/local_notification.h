// One reminder, as the scripts describe it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "platform/platform_module.h"

namespace Game {

class LocalNotification {
 public:
  const std::string& StringData() const { return _stringData; }
  // A new text refills `data`. One that is not a JSON object is kept, and reported on the console.
  void SetStringData(std::string text);

  // The platform does not carry the name, so one that comes back from it has none.
  std::optional<std::string> name;
  std::string title;
  std::string message;
  // The members of the data text: a string's content, nothing for null, and JSON for the rest.
  OrderedMap<std::string, std::string> data;
  std::chrono::system_clock::time_point date;
  Color titleColor;

 private:
  std::string _stringData;
};

}  // namespace Game
