#include "framework/kernel/settings/kq_settings_reader.h"

#include "engine/core/text.h"
#include "engine/device/application.h"

namespace DODuzuvozav {
namespace {

std::int64_t PriorityOf(const DataNode* node) {
  if (!node || !node->IsScalar()) return 0;
  const auto priority = ParseNumber<int>(node->text);
  if (!priority) node->Reject("expected a whole number");
  return *priority;
}

}  // namespace

std::int64_t KQAbstractSettingsReader::PriorityPropertyComparer::operator()(
    const DataNode* first, const DataNode* second) const {
  return PriorityOf(first) - PriorityOf(second);
}

void KQAbstractSettingsReader::OverrideWithNode(DataNode& sourceNode, DataNode overrideNode) {
  MappingIndex keys(sourceNode);
  for (DataNode& value : overrideNode.items) {
    std::string key = value.key;
    if (value.IsMapping()) {
      const DataNode* mode = value.Find(ScalarNodeOverrideMode);
      const bool replaces = mode && mode->text == ModeReplace;
      value.Remove(ScalarNodeOverrideMode);
      DataNode* present = keys.Find(sourceNode, key);
      if (!replaces && present && !present->IsNull()) {
        if (!present->IsMapping()) value.Reject("a mapping cannot be merged into another value");
        OverrideWithNode(*present, std::move(value));
        continue;
      }
    }
    keys.Set(sourceNode, std::move(key), std::move(value));
  }
}

DataNode KQAbstractSettingsReader::Read() {
  DataNode root = DataNode::Mapping();
  LoadInternal(root);
  return root;
}

void KQSettingsReaderRuntime::LoadInternal(DataNode& rootNode) {
  const std::string path = Application::ResourcePath(ResourceName);
  auto document = Application::LoadResource(ResourceName);
  if (!document) Raise(ErrorKind::File, "{}: the configuration document is missing", path);
  if (!document->IsMapping()) Raise(ErrorKind::Format, "{}: expected a mapping of records", path);
  OverrideWithNode(rootNode, std::move(*document));
}

}  // namespace DODuzuvozav
