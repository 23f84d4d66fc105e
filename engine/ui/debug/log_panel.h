// Keeps the console's latest lines, and shows them in a panel that a button opens and closes.
#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "engine/core/console.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text/text.h"

namespace Engine {

class LogPanel final : public Behaviour {
 public:
  Ref<Button> button;
  Ref<SceneObject> panel;
  Ref<Text> text;

 private:
  void Hear(Console::Severity severity, std::string_view line);

  void OnWake() override;
  void OnLateFrame() override;
  void OnDestroy() override { Console::RemoveListener(_listener); }

  ListenerId _listener = 0;
  // Any thread may write to the console.
  std::mutex _mutex;
  std::deque<std::string> _lines;
  bool _hasNewLines = false;
};

}  // namespace Engine
