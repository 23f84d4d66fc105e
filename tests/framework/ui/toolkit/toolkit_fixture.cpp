/*
 * Launches the game and fills Lua's globals with what the toolkit tests share. Start has to run
 * before a script uses `view`, `template`, `assets` or `note`. Both builders look an asset up in
 * the `assets` table at the moment they need it, so a script can add entries of its own first.
 * Calls made through note gather in one log, which heard() joins with spaces and empties.
 */
#include "tests/framework/ui/toolkit/toolkit_fixture.h"

#include "engine/assets/sprite_atlas.h"
#include "engine/script/thunk.h"

namespace Testing {

namespace {

Ref<Object> AssetNamed(std::string_view name, const TypeInfo&) {
  return LuaState::Current().Globals().Get<LuaTableRef>("assets").Get<Ref<Object>>(name);
}

}  // namespace

ToolkitTest::ToolkitTest() {
  project.Write("resources/GameSettings.yaml", "_environmentName: Release\n");
}

void ToolkitTest::Start() {
  Launch();
  GiveLuaTheScreen();
  const LuaTableRef globals = LuaState::Current().Globals();
  globals.Set("view", std::function([](std::string yaml) { return ShowView(yaml, &AssetNamed); }));
  globals.Set("template", std::function([](std::string yaml) {
                return BuildViewTemplate(DataNode::ParseYaml(yaml, "template"), "template",
                                         &AssetNamed);
              }));
  // Its 40 x 30 and pure red are what tests expect as native size, placeholder width and pixel
  // colour.
  const auto gem = Sprite::Create(*Make<Texture>(40, 30, Color32{255, 0, 0, 255}));
  gem->name = "Red-Gem";
  globals.Set("assets", std::map<std::string, Ref<Object>>{{"gem", gem},
                                                           {"atlas", SpriteAtlas::Pack({gem})}});
  Lua(R"lua(
    V = Vector2.New
    local log = {}
    function note(name)
      return function(...)
        local entry = name
        for i = 1, select("#", ...) do entry = entry .. ":" .. tostring((select(i, ...))) end
        log[#log + 1] = entry
      end
    end
    function heard()
      local text = table.concat(log, " ")
      log = {}
      return text
    end
  )lua");
}

}  // namespace Testing
