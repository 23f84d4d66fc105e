// A control that picks one of several texts from a list, which it builds itself when clicked.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/selectable.h"
#include "engine/ui/text/text.h"

namespace Engine {

class Dropdown final : public Selectable, public IPointerClickHandler {
 public:
  const std::vector<std::string>& Options() const { return _options; }
  void SetOptions(std::vector<std::string> options);
  void AddOptions(const std::vector<std::string>& options);
  void ClearOptions() { SetOptions({}); }

  // The index of the chosen option, from 0.
  int Value() const { return _value; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);

  bool IsExpanded() const { return bool(_popup); }
  void Show();
  void Hide();

  void OnPointerClick(PointerEvent& event) override;

  // Shows the chosen option, and lends the list its font and colour.
  Ref<Text> captionText;
  Color listColor{0.2f, 0.2f, 0.2f, 1};
  const Ref<UIEvent<int>> onValueChanged = Make<UIEvent<int>>();

 private:
  void AddRow(UIRect& content, int index);

  void OnEnable() override;
  void OnDisable() override;
  void OnDispose() override;

  std::vector<std::string> _options;
  int _value = 0;
  Ref<SceneObject> _popup;
};

}  // namespace Engine
