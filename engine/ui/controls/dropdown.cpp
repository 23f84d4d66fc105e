/*
 * Keeps a list of texts and the index of the chosen one, and builds the popup list anew each time
 * it is shown. Show makes a canvas above the control with a full-screen blocker and a clipped,
 * scrolling column of buttons, one per option. A click on a row closes the popup and then sets the
 * value; a click on the blocker only closes it. `_popup` is both the handle for destroying the
 * list and the sign that it is open.
 */
#include "engine/ui/controls/dropdown.h"

#include <algorithm>
#include <climits>

#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/layout/layout_group.h"

namespace Engine {
namespace {

constexpr std::size_t MaxVisibleRows = 6;
constexpr Color ChosenShade{0.15f, 0.15f, 0.15f, 0};

UIRect& AddChild(Transform& parent, std::string name) {
  return UIRect::Of(*SceneObject::New(std::move(name), &parent));
}

// Hangs `rect` from one of its parent's horizontal edges, across its whole width.
void Hang(UIRect& rect, float edge, float pivot, float height) {
  // Both vertical anchors lie on the same edge, so the size delta is the height itself, while the
  // width follows the parent's. Edge 0 with pivot 1 hangs below the parent, edge 1 with pivot 0
  // stands on top of it.
  rect.SetAnchorMin({0, edge});
  rect.SetAnchorMax({1, edge});
  rect.SetPivot({0.5f, pivot});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({});
}

Button& MakeButton(UIRect& rect, Color color) {
  rect.GetSceneObject().AddComponent<Image>()->SetColor(color);
  return *rect.GetSceneObject().AddComponent<Button>();
}

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
  // Closed first, because the rows of an open list hold indices into the old options.
  Hide();
  _options = std::move(options);
  // Fits the old choice to the new list without an event: 4 becomes 2 when three options are left.
  SetValueWithoutNotify(_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
  std::vector<std::string> all = _options;
  all.insert(all.end(), options.begin(), options.end());
  SetOptions(std::move(all));
}

void Dropdown::SetValue(int value) {
  const int before = _value;
  SetValueWithoutNotify(value);
  // Compares what was stored, not what was asked for, so a number clamped back to the old value
  // raises nothing.
  if (_value != before) onValueChanged->Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int value) {
  // The order matters for an empty list: the upper bound is then -1, and the outer max brings the
  // result back to 0.
  _value = std::max(std::min(value, static_cast<int>(_options.size()) - 1), 0);
  // A disabled control leaves its caption alone; OnEnable comes back here to fill it in.
  if (captionText && IsActiveAndEnabled()) {
    captionText->SetText(_options.empty() ? "" : _options[_value]);
  }
}

void Dropdown::Show() {
  const Canvas* root = Canvas::RootOf(GetTransform());
  if (_popup || !root || _options.empty() || !IsActiveAndEnabled()) return;
  UIRect& popup = AddChild(GetUIRect(), "Popup");
  popup.Stretch();
  _popup = &popup.GetSceneObject();
  // Keeps a layout group on the control from placing the popup among its other children.
  _popup->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  _popup->AddComponent<UIRaycaster>();
  const auto canvas = _popup->AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingLayer(INT_MAX);

  // Large enough to cover the screen from wherever the control is.
  UIRect& blocker = AddChild(popup, "Blocker");
  blocker.SetSizeDelta(root->GetUIRect().Size() * 100.f);
  // A fully transparent button, there only to catch clicks outside the list.
  MakeButton(blocker, {0, 0, 0, 0}).onClick->Add([self = Ref(this)] { self->Hide(); });

  UIRect& list = AddChild(popup, "List");
  // Ten options on a control 30 high give a list of 6 rows, 180 high; the rest is reached by
  // scrolling.
  const float height = GetUIRect().Size().y * std::min(_options.size(), MaxVisibleRows);
  Hang(list, 0, 1, height);
  // It hangs below the control unless its bottom would fall under the root canvas's; then it goes
  // above.
  if (list.WorldCorners()[0].y < root->GetUIRect().WorldCorners()[0].y) Hang(list, 1, 0, height);
  list.GetSceneObject().AddComponent<Clip>();

  UIRect& content = AddChild(list, "Content");
  Hang(content, 1, 1, 0);
  content.GetSceneObject().AddComponent<VerticalLayoutGroup>();
  content.GetSceneObject().AddComponent<SizeFitter>()->SetVertical(true);
  for (int index = 0; index < std::ssize(_options); ++index) AddRow(content, index);

  const auto scroll = list.GetSceneObject().AddComponent<ScrollView>();
  scroll->content = &content;
  scroll->horizontal = false;
  scroll->movementType = MovementType::Clamped;
  scroll->SetVerticalNormalizedPosition(1 - Clamp01(_value / (_options.size() - 1.f)));
}

void Dropdown::Hide() {
  // Emptied before the destruction, so a second call finds nothing to do.
  if (const auto popup = std::exchange(_popup, nullptr)) popup->Destroy();
}

void Dropdown::OnPointerClick(PointerEvent& event) {
  if (Accepts(event)) Show();
}

void Dropdown::AddRow(UIRect& content, int index) {
  UIRect& row = AddChild(content, std::to_string(index));
  row.SetSizeDelta(GetUIRect().Size());
  const Color color = index == _value ? listColor + ChosenShade : listColor;
  MakeButton(row, color).onClick->Add([self = Ref(this), index] {
    // Closed before the value changes, so listeners find the dropdown no longer expanded.
    self->Hide();
    self->SetValue(index);
  });

  UIRect& label = AddChild(row, "Label");
  label.Stretch();
  const auto text = label.GetSceneObject().AddComponent<Text>();
  text->SetText(_options[index]);
  text->SetAlignment(TextAnchor::MiddleCenter);
  if (!captionText) return;
  text->SetFont(captionText->GetFont());
  text->SetFontSize(captionText->FontSize());
  text->SetColor(captionText->GetColor());
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  SetValueWithoutNotify(_value);
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

void Dropdown::OnDispose() {
  Selectable::OnDispose();
  onValueChanged->Clear();
}

}  // namespace Engine
