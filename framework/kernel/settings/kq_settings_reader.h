// Readers of the configuration document, and the rule by which documents are merged.
#pragma once

#include <string_view>

#include "engine/reflect/data_node.h"
#include "framework/kernel/logging/ikq_logger.h"

namespace DODuzuvozav {

struct IKQSettingsReader {
  // The merged root mapping.
  virtual DataNode Read() = 0;

 protected:
  ~IKQSettingsReader() = default;
};

class KQAbstractSettingsReader : public Object, public IKQSettingsReader {
 public:
  static constexpr std::string_view ScalaNodePriority = "priority";
  static constexpr std::string_view ScalarNodeOverrideMode = "overrideMode";
  static constexpr std::string_view ModeReplace = "replace";

  // Orders documents by their "priority" values: the first minus the second. What is absent or no
  // scalar counts as 0.
  struct PriorityPropertyComparer {
    std::int64_t operator()(const DataNode* first, const DataNode* second) const;
  };

  // Mappings merge key by key, unless the override's "overrideMode" is "replace". All else is
  // replaced whole.
  static void OverrideWithNode(DataNode& sourceNode, DataNode overrideNode);

  DataNode Read() override;

 protected:
  virtual void LoadInternal(DataNode& node) = 0;

  Ref<IKQLogger> logger;

 private:
  friend void DeclareSettings(Module& module);
};

// Reads the package's one document.
class KQSettingsReaderRuntime final : public KQAbstractSettingsReader {
 public:
  static constexpr char BindingId[] = "IKQSettingsReader_Runtime";
  static constexpr std::string_view ResourceName = "active_config";

 private:
  void LoadInternal(DataNode& rootNode) override;
};

}  // namespace DODuzuvozav
