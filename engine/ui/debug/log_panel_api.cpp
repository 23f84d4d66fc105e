/*
 * Makes the log panel and its three references known to the reflection module by name.
 */
#include "engine/reflect/module.h"
#include "engine/ui/debug/log_panel.h"

namespace Engine {

void DeclareLogPanel(Module& module) {
  module.Class<LogPanel, Behaviour>("LogPanel")
      .Field<&LogPanel::button>("button")
      .Field<&LogPanel::panel>("panel")
      .Field<&LogPanel::text>("text");
}

}  // namespace Engine
