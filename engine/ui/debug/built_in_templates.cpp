/*
 * Keeps documents by name and builds a template from one when it is first found, after which the
 * same root is given out again.
 */
#include "engine/ui/debug/built_in_templates.h"

#include <map>

#include "engine/scene/view_template.h"

namespace Engine {
namespace {

struct Entry {
  std::string_view document;
  Ref<SceneObject> built;
};

std::map<std::string_view, Entry>& Entries() {
  constexpr std::string_view Reporter =
#include "engine/ui/debug/reporter.view.inc"
      ;
  // Made at the first call, so Add also works during static initialisation elsewhere.
  [[clang::no_destroy]] static std::map<std::string_view, Entry> s_entries{
      {"Reporter", {Reporter}}};
  return s_entries;
}

}  // namespace

void BuiltInTemplates::Add(std::string_view name, std::string_view document) {
  // Replacing an entry also lets go of the root built from its old document.
  Entries()[name] = {document};
}

Ref<SceneObject> BuiltInTemplates::Find(std::string_view name) {
  const auto found = Entries().find(name);
  if (found == Entries().end()) return nullptr;
  auto& [document, built] = found->second;
  if (!built) built = BuildViewTemplate(DataNode::ParseYaml(document, name), name);
  return built;
}

}  // namespace Engine
