/*
 * Collects console lines under a lock, on whichever thread Hear is called, and joins them into the
 * text late in a frame when new ones have come.
 */
#include "engine/ui/debug/log_panel.h"

#include "engine/core/text.h"

namespace Engine {
namespace {

constexpr std::size_t MaxLines = 50;
constexpr std::size_t MaxLineLength = 400;
// Indexed by the severity's number, so the order must match the enum.
constexpr std::string_view SeverityColors[] = {"white", "yellow", "#f66"};

}  // namespace

void LogPanel::Hear(Console::Severity severity, std::string_view line) {
  // An empty tag after each "<" keeps the line's own tags from being read.
  std::string shown = fmt::format("\n<color={}>{}</color>", SeverityColors[int(severity)],
                                  ReplaceAll(FirstCharacters(line, MaxLineLength), "<", "<</b>"));
  const std::lock_guard lock(_mutex);
  if (_lines.size() == MaxLines) _lines.pop_front();
  _lines.push_back(std::move(shown));
  _hasNewLines = true;
}

void LogPanel::OnWake() {
  _listener = Console::AddListener(std::bind_front(&LogPanel::Hear, this));
  if (!button) return;
  // Captures the panel and not `this`, so the click does not depend on this object's life.
  button->onClick->Add([panel = panel] {
    if (panel) panel->SetActive(!panel->IsActiveSelf());
  });
}

void LogPanel::OnLateFrame() {
  if (!IfRunning(text)) return;
  std::unique_lock lock(_mutex);
  if (!std::exchange(_hasNewLines, false)) return;
  std::string all;
  for (const std::string& line : _lines) all += line;
  // The joined copy is enough from here, and writers need not wait while the text is set.
  lock.unlock();
  text->SetText(std::move(all));
}

}  // namespace Engine
