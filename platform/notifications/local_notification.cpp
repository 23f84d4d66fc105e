/*
 * Turns a notification's data text into a flat map of strings. A text that cannot be parsed leaves
 * the map empty.
 */
#include "platform/notifications/local_notification.h"

#include <nlohmann/json.hpp>

#include "engine/core/console.h"

namespace Game {
namespace {

using Json = nlohmann::ordered_json;

// Copying and printing a value recurse, and the text may come from another app's intent.
constexpr int MaxDepth = 64;

Json ParseObject(const std::string& text) {
  // Raising inside the parser's callback stops the parse before deeper values are built: depth 64
  // passes, 65 raises.
  Json json = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
    if (depth > MaxDepth) Raise(ErrorKind::Format, "it is nested too deeply");
    return true;
  });
  if (!json.is_object()) Raise(ErrorKind::Format, "it is a JSON {}", json.type_name());
  return json;
}

// {"a":"x","b":null,"c":[1,2]} gives x, an empty text and [1,2]. Dumping the string would add
// quotes.
std::string TextOf(const Json& value) {
  if (value.is_null()) return "";
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

void LocalNotification::SetStringData(std::string text) {
  // An unchanged text keeps `data` as it is and repeats no error.
  if (text == _stringData) return;
  _stringData = std::move(text);
  data.clear();
  if (_stringData.empty()) return;
  try {
    const Json object = ParseObject(_stringData);
    for (const auto& member : object.items()) data[member.key()] = TextOf(member.value());
  } catch (const std::exception& error) {
    Console::Error(fmt::format("A notification's data is not a JSON object: {}", error.what()));
  }
}

}  // namespace Game
