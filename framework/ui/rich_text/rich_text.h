// A text whose markup embeds sprites, view templates, blocks of other text and links; see
// rich_text_node.h. Each embedded object gets a blank placeholder in the text that is laid out, and
// is moved there a frame later. The assets come from the `AssetHolder` beside it.
#pragma once

#include "engine/ui/events/pointer_event.h"
#include "engine/ui/text/text.h"
#include "framework/ui/holders/object_holder.h"
#include "framework/ui/rich_text/rich_text_node.h"

namespace DODuzuvozav {

class RichText final : public Text, public IPointerClickHandler {
 public:
  // Takes markup. `GetText` then gives the display text, with its placeholders.
  void SetText(std::string markup) override;
  const std::string& GetOriginalText() const { return _originText; }

  // The embedded object of the first node with that id, or none.
  Ref<SceneObject> GetEmbeddedObject(std::string_view id) const;

  // Neither changes what `GetText` gives.
  void Rebuild();
  void ClearNodes();

  // Called with a link's id, words and content.
  void RegHyperLinkHandler(LuaFunctionRef function) { _hyperLinkHandler = std::move(function); }
  void OnPointerClick(PointerEvent& event) override;

  // A template or a copy keeps the markup, and builds from it as it wakes.
  const std::string& StoredText() const override { return _originText; }
  void SetStoredText(std::string markup) override;

 private:
  friend void DeclareRichText(Module& module);

  void Show();
  const AssetHolder::Dictionary& AssetMap();
  Ref<SceneObject> CreateObject(const RichTextNode& node);
  void BuildDisplayText();

  void PopulateMesh(Mesh& mesh) override;
  void OnWake() override;
  void OnLateFrame() override;
  void OnRectSizeChanged() override;
  void OnDispose() override;

  std::string _originText;
  std::string _displayText;
  std::vector<RichTextNode> _nodeList;
  // A described field, so that a copy knows the objects that were copied with it.
  std::vector<Ref<SceneObject>> _nodeObjects;
  std::optional<AssetHolder::Dictionary> _assetMap;
  LuaFunctionRef _hyperLinkHandler;
  // Counts the times the nodes were cleared, which a waking embedded object's script may do.
  unsigned _generation = 0;
  bool _awaitsBuild = false;
  bool _needUpdateNodePosition = false;
};

}  // namespace DODuzuvozav
