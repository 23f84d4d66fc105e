// Where assets come from while bundles are simulated in the editor. The player's loaders give none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/type_info.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

struct IEditorAssetLoader {
  virtual Ref<Object> LoadAsset(std::string_view path, const TypeInfo& assetType) = 0;
  virtual void SetActiveVariants(std::vector<std::string> variants) = 0;
  // The asset manager is being destroyed.
  virtual void OnDestroy() = 0;

 protected:
  ~IEditorAssetLoader() = default;
};

class DefaultEditorAssetLoader : public Object, public IEditorAssetLoader {
 public:
  Ref<Object> LoadAsset(std::string_view, const TypeInfo&) override { return nullptr; }
  void SetActiveVariants(std::vector<std::string> variants) override {
    _variants = std::move(variants);
  }
  void OnDestroy() override {}

 protected:
  std::vector<std::string> _variants;
};

class EditorAssetLoader final : public DefaultEditorAssetLoader {};

}  // namespace DODuzuvozav
