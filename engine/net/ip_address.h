// An IPv4 or IPv6 address, and the system's name lookup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/object.h"

namespace Engine {

class IPAddress final : public Object {
 public:
  // None unless `text` is an address literal. An IPv6 literal may stand in brackets.
  static Ref<IPAddress> Parse(std::string_view text);

  // Every address of `host`, in the resolver's order. The task completes on a worker thread, and
  // fails with a network error when the name cannot be resolved.
  static Task<std::vector<Ref<IPAddress>>> LookUp(std::string host);

  // `text` is in the system's own form.
  explicit IPAddress(std::string text) : _text(std::move(text)) {}

  const std::string& ToString() const { return _text; }
  bool IsV6() const { return _text.find(':') != _text.npos; }

 private:
  const std::string _text;
};

}  // namespace Engine
