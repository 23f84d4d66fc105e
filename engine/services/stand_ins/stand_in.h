// What the stand-ins for outside SDKs share: the record of their calls, and the worker that
// answers. They contact nobody.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/services/stand_ins/answers.h"

namespace Engine::StandIn {

// Main thread only. A secret is masked before it gets here.
void RecordText(std::string call);

template <class... Args>
void Record(fmt::format_string<Args...> format, Args&&... args) {
  RecordText(fmt::format(format, std::forward<Args>(args)...));
}

inline std::string TextOf(const std::optional<std::string>& text) { return text.value_or("none"); }

// The latest calls since they were last taken, oldest first: "ads.LoadRewarded(unit, game)".
std::vector<std::string> TakeCalls();

// Answers of one delay come in the order of asking. Those still waiting at the quit never come.
void AnswerOnWorker(double delay, std::function<void()> answer);
void AnswerOnMainThread(double delay, std::function<void()> answer);

// Cuts every delay short, and waits until the worker has nothing left to do.
void SkipDelays();

}  // namespace Engine::StandIn
