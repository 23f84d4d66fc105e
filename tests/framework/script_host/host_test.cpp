/*
 * Runs a small scripted game on the Lua host and checks what happens when it launches, restarts,
 * pauses, loads modules and calls between C++ and Lua. Most tests share a fixture whose project
 * script appends to a Lua global named `log`, so the order of script events can be compared as one
 * string. C++ moves the game on by stepping it, chunks passed to `Lua` or `Play` hold the checks
 * on script state, and errors and output are drained and compared afterwards. Other fixtures
 * prepare a different project before the launch, and one test runs with no game at all.
 */
#include "engine/assets/bundles/asset_bundle.h"
#include "engine/device/application.h"
#include "engine/device/preferences.h"
#include "engine/script/thunk.h"
#include "framework/kernel/settings/asset_bundle_setting.h"
#include "framework/kernel/threading/thread_loom.h"
#include "framework/script_host/binding_hooks.h"
#include "framework/script_host/launch/kq_launch_manager.h"
#include "framework/script_host/lua_function_helper.h"
#include "framework/script_host/lua_loader.h"
#include "framework/script_host/lua_manager.h"
#include "tests/support/game_fixture.h"
#include "tests/support/pb_support.h"

namespace Testing {
namespace {

// The script's first line keeps a `log` that already exists, so running the file again in the same
// Lua state appends to it. A new state would start over at "file ". The constructor writes the
// script because it runs before `SetUp`.
class HostTest : public GameTest {
 protected:
  HostTest() {
    project.WriteMain(R"(
      log = (log or "") .. "file "
      function main() log = log .. "main " end
      function DestroyGame() log = log .. "destroy " end
    )");
  }

  // The chunk has to return a function, as in "return function() ... end".
  LuaFunctionRef Function(std::string_view script) { return std::get<LuaFunctionRef>(Lua(script)); }
};

// Marks in `log` the moment at which components are restarted, relative to DestroyGame and to the
// next run of the script file.
class RestartWitness final : public KQComponent {
  void Restart() override { LuaState::Current().DoString("log = log .. 'restart '"); }
};

TEST_F(HostTest, TheHostedComponentsAreAddedInTheirOrder) {
  std::string names;
  for (const Ref<KQComponent>& component : KQLaunchManager::Instance()->ComponentList()) {
    names += component->GetType().name + " ";
  }
  // Each name is followed by a space, so the expected text ends with one too. Adding, dropping or
  // moving a hosted component changes this string.
  EXPECT_EQ(names,
            "ThreadLoom PatchManager LuaManager AssetManager AndroidBackDispatcher "
            "EventTriggerManager FontManager AudioPlayer TouchBridge DownloaderManager "
            "ConfigFileLoader HTTPRequestSender NetStreamClient LocalNotificationComponent "
            "CrashSightComponent FacebookComponent AdMobComponent FirebaseComponent ");
}

TEST_F(HostTest, ARestartTearsDownAtOnceAndRunsTheMainScriptInTheSameState) {
  KQLaunchManager::Instance()->AddComponent<RestartWitness>();
  // A copy, taken after the witness was added, so the comparison after the restarts is between two
  // lists and not of one list with itself.
  const auto components = KQLaunchManager::Instance()->ComponentList();
  TakeOutput();
  // By the time RestartGame returns, "destroy restart " is already in the log, while "file main "
  // follows only after some waiting. The two calls in a row must count separately: `mainRuns` goes
  // from 2 to 4, not to 3.
  Play(R"(
    fails("wrong argument count", RestartGame, 1)
    equal(log, "file main ")
    RestartGame()
    equal(log, "file main destroy restart ")
    waitFor(function() return mainRuns == 2 end)
    equal(log, "file main destroy restart file main ")

    RestartGame()
    RestartGame()
    waitFor(function() return mainRuns == 4 end)
  )");
  EXPECT_EQ(KQLaunchManager::Instance()->ComponentList(), components);
  EXPECT_THAT(TakeOutput(), Not(HasSubstr("RankScore")));
}

TEST_F(HostTest, TheMainThreadQueueOutlastsARestart) {
  bool ran = false;
  // The delay keeps the task pending while the restart tears things down. It must neither run
  // early nor be dropped, so `ran` is false right after the restart and turns true on later steps.
  ThreadLoom::QueueOnMainThread([&ran] { ran = true; }, 5);
  RestartGame();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(StepUntil([&ran] { return ran; }));
}

TEST_F(HostTest, AnErrorInDestroyGameStopsTheRestartWithoutReachingTheScript) {
  // RestartGame is called in the same chunk that installs the failing DestroyGame, and the chunk
  // still ends normally. The steps that follow give a wrongly scheduled second run time to show up
  // in `mainRuns`, which must stay 1.
  Lua("function DestroyGame() error('stuck') end RestartGame()");
  Step(20);
  EXPECT_THAT(TakeErrors(), HasSubstr("stuck"));
  Lua("equal(mainRuns, 1)");
}

TEST_F(HostTest, PauseIsForwardedUnderGuard) {
  // The argument is stored before the error is raised, so `log` proves that the call arrived even
  // though the handler failed. The failure is reported and leaves the exit status at 0.
  Lua("function OnApplicationPause(paused) log = tostring(paused) error('oops') end");
  Application::SetPaused(true);
  Lua("equal(log, 'true')");
  EXPECT_THAT(TakeErrors(), HasSubstr("[Error][KQ][LuaFunctionHelper] test:1: oops"));
  EXPECT_EQ(Application::ExitStatus(), 0);
}

TEST_F(HostTest, TheHostServesScriptsAndTheirModules) {
  folder.Write("data/Lua/Extra/tool.lua", "toolRuns = (toolRuns or 0) + 1");
  // DoFile does not register the file as a loaded module, so the `require` after it runs the file
  // again and `toolRuns` reaches 2. GetFunction gives nil for `log` because that global is a
  // string. RestartLua does nothing harmful while no `restartGame` exists, but once there is one
  // its error reaches the caller, unlike the guarded calls elsewhere in these tests.
  Lua(R"lua(
    local host = LuaManager.Instance
    host:DoFile("Extra/tool")
    require("Extra.tool")
    equal(toolRuns, 2)
    equal(__kq_readLuaString("Extra/tool"):sub(1, 8), "toolRuns")
    fails("invalid arguments to method: __kq_readLuaString", __kq_readLuaString, "a", "b")
    fails("Extra/none", __kq_readLuaString, "Extra/none")
    fails("cannot open the script 'none'", host.DoFile, host, "none")
    equal(host:GetFunction("main"), main)
    equal(host:GetFunction("log"), nil)
    equal(host:FindFile(""), nil)
    host:CallFunction("absent")
    host:RestartLua()
    function restartGame() error("direct") end
    fails("direct", host.RestartLua, host)

    for _, name in ipairs{"pb", "pb.io", "pb.conv", "pb.buffer", "pb.slice", "struct"} do
      assert(package.loaded[name], name)
    end
    equal(require("cjson").decode("[1]")[1], 1)
    equal(require("cjson.safe").decode("["), nil)
    equal(require("lpeg").P("a"):match("ab"), 2)
    equal(require("mime.core").b64("hi"), "aGk=")
    assert(require("socket.core").tcp()):close()
  )lua");
  EXPECT_THAT(TakeErrors(), HasSubstr("[LuaManager] cannot read the script file 'Extra/none'"));
  EXPECT_THAT(TakeOutput(),
              ::testing::ContainsRegex("\\[LuaManager\\] Awake\n.*\\[LuaManager\\] open "
                                       "lua-protobuf\n.*\\[LuaManager\\] open lua-socket\n"));
}

TEST_F(HostTest, TheProfilerNamesTheBusyFunction) {
  // A detach before this script has attached anything and two attaches in a row must both be
  // harmless. The loop in `busy` is itself the load being measured: it ends once the report names
  // it, and the deadline turns a profiler that never does into a failed assertion instead of a
  // hang.
  Lua(R"(
    local host = LuaManager.Instance
    host:DetachProfiler()
    host:AttachProfiler()
    host:AttachProfiler()
    local profiler, deadline = require("profiler"), Time.realTime + 30
    function busy()
      while not profiler:report():find("busy") do assert(Time.realTime < deadline) end
    end
    busy()
    host:DetachProfiler()
    equal(profiler:report(), "")
  )");
}

TEST_F(HostTest, AGuardedCallKeepsOnlyItsOwnError) {
  const LuaFunctionRef failing = Function("return function() error('bad') end");
  // On an error Invoke returns the default value, here 0, which a successful call could return as
  // well. CaughtException tells the two apart.
  EXPECT_EQ(LuaFunctionHelper::Invoke<int>(failing, 1), 0);
  EXPECT_TRUE(LuaFunctionHelper::CaughtException());
  EXPECT_THAT(TakeErrors(), HasSubstr("test:1: bad\nScriptError:test:1: bad\nstack traceback:"));

  // An empty function reference is accepted, and the call clears the flag left by the failure
  // before it.
  LuaFunctionHelper::Call({});
  EXPECT_FALSE(LuaFunctionHelper::CaughtException());

  const LuaFunctionRef caller = Function("return function(inner) inner() return true end");
  // Runs while `caller` is still executing. It disposes the function in use and makes a nested
  // call that fails, yet the outer call must return its true, report no exception and leave the
  // reference usable.
  const std::function<void()> inner = [&] {
    LuaFunctionHelper::Dispose(caller);
    LuaFunctionHelper::Call(failing);
  };
  EXPECT_EQ(LuaFunctionHelper::Invoke<std::optional<bool>>(caller, inner), true);
  EXPECT_FALSE(LuaFunctionHelper::CaughtException());
  EXPECT_TRUE(caller) << "released from inside its own call";

  // The function succeeds but returns a boolean where an int is wanted. The failed conversion is
  // treated like a script error: it is reported and the result is 0.
  EXPECT_EQ(LuaFunctionHelper::Invoke<int>(caller, std::function<void()>([] {})), 0);
  EXPECT_THAT(TakeErrors(), HasSubstr("number expected, got boolean"));
  LuaFunctionHelper::Dispose(caller);
  EXPECT_FALSE(caller);
}

TEST_F(HostTest, TheDelegateFactoryMakesAndRemovesDelegates) {
  // Add is a global as well as the returned value, so a later "return Add" gives the same function
  // for the removal.
  const auto method = Function("function Add(self, n) self.sum = n + 1 end return Add");
  const LuaTableRef self = LuaManager::Instance()->NewTable();
  // The bound table goes in front of the arguments: calling the delegate with 2 runs Add(self, 2),
  // which stores 3 in `sum`.
  const auto delegate = DelegateFactory::CreateDelegate(TypeOf<void(int)>(), method, self);
  LuaCallable<void, int>{delegate}(2);
  EXPECT_EQ(self.Get<int>("sum"), 3);
  // Removing a function that the delegate does not hold returns the delegate unchanged, while
  // removing Add leaves an empty one.
  EXPECT_EQ(DelegateFactory::RemoveDelegate(delegate, Function("return print")), delegate);
  EXPECT_FALSE(DelegateFactory::RemoveDelegate(delegate, Function("return Add")));
}

// Builds a bundle in memory in which each asset's content names the asset and the bundle, such as
// "a.lua.bytes in first", so that a read shows who served it. The bytes are used only after Finish
// has written the rest.
Ref<AssetBundle> BundleOf(std::string_view name, std::initializer_list<const char*> assets) {
  std::string file;
  BundleWriter writer(std::string(name), Compression::None,
                      [&](std::string_view bytes) { file += bytes; });
  for (const char* asset : assets) writer.Add({asset}, fmt::format("{} in {}", asset, name));
  writer.Finish();
  return Make<AssetBundle>(SharedBytes(file));
}

TEST_F(HostTest, TheLoaderSearchesBundlesInOrderAfterADebugUsersFolder) {
  const auto loader = Make<LuaLoader>();
  loader->AddSearchBundle("lua_proto", BundleOf("old", {}));
  loader->AddSearchBundle("lua_kqmain", BundleOf("second", {"a.lua.bytes", "Game_UI.lua.bytes"}));
  // This bundle reuses the name of the empty one, and its assets are found before those of
  // "lua_kqmain", although it was added later.
  loader->AddSearchBundle("lua_proto", BundleOf("first", {"a.lua.bytes", "msg.pb.bytes"}));

  // The KQMain and proto folders are dropped from the name, while another folder stays in it with
  // an underscore: Game/UI is looked up as Game_UI.lua.bytes. That is why Other/a does not find
  // a.lua.bytes.
  EXPECT_EQ(loader->ReadFile("KQMain/a"), "a.lua.bytes in first");
  EXPECT_EQ(loader->ReadFile("a.lua"), "a.lua.bytes in first");
  EXPECT_EQ(loader->ReadFile("proto/msg.pb"), "msg.pb.bytes in first");
  EXPECT_EQ(loader->ReadFile("Other/a"), std::nullopt);

  folder.Write("data/Lua/Game/UI.lua", "tester");
  EXPECT_EQ(loader->ReadFile("Game/UI"), "tester");
  // Under this environment the file on disk is passed over, and it stays so once the bundles are
  // cleared, although the file still exists.
  Preferences::SetString("GameSettings.EnvironmentName", "Release");
  EXPECT_EQ(loader->ReadFile("Game/UI"), "Game_UI.lua.bytes in second");
  loader->ClearSearchBundle();
  EXPECT_EQ(loader->ReadFile("Game/UI"), std::nullopt);
}

// Without bundles, as in the editor: scripts come from the configured folders.
class SimulatedBundlesTest : public GameTest {
 protected:
  // Does not call the base class's SetUp. The platform, the setting and the script files have to
  // be in place before Launch, which runs the main script.
  void SetUp() override {
    Device::SetProfile({.platform = RuntimePlatform::Editor});
    AssetBundleSetting::SetSimulateAssetBundleInEditor(true);
    // The default configuration's script folder.
    folder.Write("lua/KQMain/kq_main.lua", "function main() mainFrom = 'folder' end");
    // The three dots are the arguments of the chunk. `require` passes the module's name first, so
    // the returned table shows the name it was loaded under.
    folder.Write("lua/Game/rules.lua", "return {name = ...}");
    Launch();
  }
};

TEST_F(SimulatedBundlesTest, ScriptsComeFromTheSearchPaths) {
  Lua(R"(
    equal(mainFrom, "folder")
    equal(require("Game.rules").name, "Game.rules")
    local host = LuaManager.Instance
    assert(host:FindFile("Game.rules"):find("/lua/Game/rules.lua$"))
    equal(host:FindFile("Game.none"), nil)
    equal(__kq_readLuaString("Game/rules"), "return {name = ...}")
  )");
  // Without bundles there is no manifest for the launch's choice of variants.
  EXPECT_THAT(TakeErrors(), HasSubstr("Manifest is not loaded."));
}

TEST(BindingHooksTest, WithoutAGameModuleTheHostCannotWake) {
  EXPECT_THAT(ErrorFrom([] { DelegateFactory::Init(); }),
              HasSubstr("no game module supplies Init"));
  // This state is made by hand and not by a launched game, so the test also has to destroy it.
  const auto state = Make<LuaState>(Make<LuaFileLoader>());
  EXPECT_THAT(ErrorFrom([&] { LuaBinder::Bind(*state); }), HasSubstr("supplies Bind"));
  state->Destroy();
}

class ShippedSchemaTest : public GameTest {
 protected:
  ShippedSchemaTest() { project.Write("lua/Net/player.pb", CompileSchema("player")); }
};

TEST_F(ShippedSchemaTest, LoadsFromItsBundle) {
  // The bytes follow the protobuf wire format, where a key is the field number times 8 plus the
  // wire type. 24 is field 3 as a varint, and 18 is field 2 as length-delimited data, followed by
  // the length 3 and the text "Ada".
  Lua(R"lua(
    local pb = require("pb")
    assert(pb.load(__kq_readLuaString("Net/player.pb")))
    equal(pb.encode("Player", {level = 300}), require("pb.buffer").pack("vi", 24, 300))
    equal(pb.decode("Player", struct.pack("BBc0", 18, 3, "Ada")).name, "Ada")
  )lua");
}

}  // namespace
}  // namespace Testing
