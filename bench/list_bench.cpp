/*
 * Checks that scrolling a virtual list costs the same whatever its length. Two lists, of 100,000
 * and 1,000 items, are built alike and scrolled by the same distance, and their times and numbers
 * of live views are compared. The game is booted first, because each Scroller looks up the Lua
 * functions that main.lua defines.
 */
#include "bench/support/bench.h"
#include "engine/async/frame_loop.h"
#include "engine/scene/view_template.h"
#include "engine/script/state/lua_state.h"
#include "framework/script_host/launch/kq_launch_manager.h"
#include "framework/ui/scrolling/virtual_list.h"
#include "player/modules.h"
#include "player/player.h"
#include "tests/support/game_fixture.h"

namespace Bench {
namespace {

using namespace DODuzuvozav;

// Has to match the preferredHeight of the item template, which is written out in its YAML.
constexpr float RowHeight = 100;

Ref<SceneObject> Template(std::string_view yaml) {
  return BuildViewTemplate(DataNode::ParseYaml(yaml, "bench"), "bench");
}

// A list that fills the screen, and is scrolled to and fro from its middle.
class Scroller {
 public:
  Scroller(LuaState& lua, int count) {
    _root = SceneObject::Instantiate(*Template(R"(
      components: [Canvas: {}, ScrollView: {content: !node Content}, VirtualList: {}]
      children:
        - name: Content
          rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], sizeDelta: [0, 0]}
          components: [VerticalLayoutGroup: {}, SizeFitter: {vertical: true}])"));
    _list = _root->GetComponent<VirtualList>();
    _list->SetItemPrefabs(
        std::vector{Template("components: [Text: {}, LayoutElement: {preferredHeight: 100}]")});
    _list->RegOnInitializeItem(lua.GetFunction("initialize"));
    _list->RegOnRequestItem(lua.GetFunction("request"));
    _list->RegOnDestroyItem(lua.GetFunction("initialize"));
    // The prefab and the callbacks are set before the list is built, since building items needs
    // both.
    _list->Rebuild(count);
    _list->InitializeManually();
    _list->ScrollRect()->SetVerticalNormalizedPosition(0.5f);
    _list->ForceUpdateList();
    // A list stays inactive except while it scrolls. Otherwise the frames timed for one would also
    // pay for the other.
    _root->SetActive(false);
  }

  // One whole way there and back, so that every call does the same work.
  void Scroll() {
    constexpr int Frames = 200;
    _root->SetActive(true);
    UIRect& content = *_list->ScrollRect()->content;
    for (int frame = 0; frame < Frames; ++frame) {
      // A hundred frames of 50 units move the content by 5,000, or 50 rows, and the next hundred
      // bring it back. The shorter list is 100,000 units long and starts in the middle, so neither
      // end is reached.
      const float move = frame < Frames / 2 ? RowHeight / 2 : -RowHeight / 2;
      content.SetAnchoredPosition(content.AnchoredPosition() + Vector2(0, move));
      FrameLoop::Step(1.0 / 60);
    }
    _root->SetActive(false);
  }

  // Given as a double so that the ratio keeps its fraction. As integers, 15 / 14 would be 1 and
  // pass the limit.
  double LiveViews() const { return _list->GetRequestedItems().size(); }

 private:
  Ref<SceneObject> _root;
  Ref<VirtualList> _list;
};

}  // namespace

void RunBenchmarks(const Testing::TempFolder& folder) {
  Console::SetEnabled(false);
  const Testing::Project project(folder);
  project.Write("resources/GameSettings.yaml", "_environmentName: Release\n");
  // The table that initialize returns is what request finds as item.luaTarget, so the label is
  // looked up once per view. The number is padded to six digits, as in Row 000042, which gives
  // both lists texts of the same length.
  project.WriteMain(R"(
    function initialize(item) return {label = item:GetComponent(Text)} end
    function request(item) item.luaTarget.label.text = ("Row %06d"):format(item.index) end
    function main() end)");
  project.Install();
  Player::LoadModules();
  Player::Boot();
  while (KQLaunchManager::Instance()->State() == KQLaunchManager::LaunchState::Launching)
    FrameLoop::Step(1.0 / 60);

  Scroller many(LuaState::Current(), 100'000);
  Scroller few(LuaState::Current(), 1000);
  Compare(
      "steady scrolling through 100,000 items / 1,000", [&] { many.Scroll(); },
      [&] { few.Scroll(); }, 1.2);
  // The number of views should follow from the height of the screen, so a hundred times the items
  // may not add a single one.
  ReportAtMost("live views of 100,000 items / of 1,000", many.LiveViews() / few.LiveViews(), 1);
}

}  // namespace Bench
