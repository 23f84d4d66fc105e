/*
 * Measures the binding layer between Lua and C++ and checks that restarting the game doesn't leak.
 * TimeCalls sets bound calls, property reads and guarded calls against hand-written equivalents in
 * a bare Lua state, then checks that they leave no allocations behind. MeasureRestarts restarts
 * the game a thousand times and compares resident memory. The game must have booted and run main
 * once before either starts.
 */
#include <lua.hpp>

#include "bench/support/bench.h"
#include "engine/async/frame_loop.h"
#include "engine/core/text.h"
#include "engine/device/files.h"
#include "engine/reflect/module.h"
#include "framework/script_host/lua_function_helper.h"
#include "framework/script_host/lua_manager.h"
#include "player/modules.h"
#include "player/player.h"
#include "tests/support/game_fixture.h"

namespace Bench {
namespace {

using namespace DODuzuvozav;

constexpr int Calls = 10'000;

struct Counter : Object {
  void Add(double amount) { total += amount; }
  double total = 0;
};

void DeclareCounter(Module& module) {
  module.Class<Counter>("Counter")
      .Constructor<>()
      .Method<&Counter::Add>("Add")
      .Property<&Counter::total>("total");
}

// The userdata is a bare double. luaL_checkudata raises a Lua error if the first argument has
// another metatable, so this pays for the type check that a careful binding needs.
int AddByHand(lua_State* state) {
  *static_cast<double*>(luaL_checkudata(state, 1, "Counter")) += luaL_checknumber(state, 2);
  return 0;
}

std::string Loop(std::string_view statement) {
  // Loop("c:Add(i)") gives "local c, x = counter for i = 1, 10000 do c:Add(i) end". The global is
  // read once into a local, so that its lookup isn't part of each round, and x is there for
  // statements that assign.
  return fmt::format("local c, x = counter for i = 1, {} do {} end", Calls, statement);
}

// A state without the binding layer. Its stack holds the loop over the hand-written method.
lua_State* OpenBareState() {
  lua_State* state = luaL_newstate();
  luaL_openlibs(state);
  *static_cast<double*>(lua_newuserdata(state, sizeof(double))) = 0;
  // The methods go into a second table that becomes __index of the metatable, so that c:Add finds
  // them. Setting the global pops the userdata, which leaves the stack empty and puts the loop at
  // index 1.
  luaL_newmetatable(state, "Counter");
  lua_newtable(state);
  lua_pushcfunction(state, &AddByHand);
  lua_setfield(state, -2, "Add");
  lua_setfield(state, -2, "__index");
  lua_setmetatable(state, -2);
  lua_setglobal(state, "counter");
  luaL_loadstring(state, Loop("c:Add(i)").c_str());
  return state;
}

LuaFunctionRef Compile(std::string_view body) {
  // DoString gives a variant, and std::get throws unless the chunk returned a function.
  return std::get<LuaFunctionRef>(
      LuaState::Current().DoString(fmt::format("return function(...) {} end", body)));
}

void StepUntilMainHasRun(int times) {
  // Empty while there is no LuaManager or main hasn't run yet. An empty optional differs from any
  // number, so the loop below goes on stepping.
  const auto runs = [] {
    return LuaManager::Instance()
               ? LuaState::Current().Globals().Get<std::optional<int>>("mainRuns")
               : std::nullopt;
  };
  while (runs() != times) FrameLoop::Step(1.0 / 60);
}

void TimeCalls() {
  lua_State* bare = OpenBareState();
  const auto byHand = [bare] {
    // lua_call pops the function it runs, so a copy is pushed and the original stays at index 1.
    lua_pushvalue(bare, 1);
    lua_call(bare, 0, 0);
  };
  luaL_loadstring(bare, "local n = ...");
  // luaL_ref pops the function and keeps it in the registry, so index 1 still holds the loop for
  // byHand.
  const auto barePcalls = [bare, function = luaL_ref(bare, LUA_REGISTRYINDEX)] {
    for (int i = 0; i < Calls; ++i) {
      lua_rawgeti(bare, LUA_REGISTRYINDEX, function);
      lua_pushnumber(bare, i);
      lua_pcall(bare, 1, 0, 0);
    }
  };

  LuaState::Current().DoString("counter = Counter.New()");
  const auto methodCalls = [loop = Compile(Loop("c:Add(i)"))] { loop.Call(); };
  const auto reads = [loop = Compile(Loop("x = c.total"))] { loop.Call(); };
  const auto guardedCalls = [function = Compile("local n = ...")] {
    for (int i = 0; i < Calls; ++i) LuaFunctionHelper::Call(function, i);
  };
  Compare("bound method call / hand-written luaL_checkudata function", methodCalls, byHand, 1);
  Compare("property read / the same function", reads, byHand, 2);
  Compare("guarded call / bare lua_pcall", guardedCalls, barePcalls, 1.5);

  // With the collector stopped, garbage stays in the count, so even short-lived Lua objects would
  // show as growth. The collector is started again once both readings are taken.
  const LuaFunctionRef kilobytes = Compile("collectgarbage('stop') return collectgarbage('count')");
  const double before = kilobytes.Call<double>();
  const std::size_t allocations = CountAllocations([&] {
    methodCalls();
    reads();
    guardedCalls();
  });
  // Three loops of 10,000 calls each. They have run in the comparisons above, so set-up done at a
  // first call isn't counted.
  ReportAtMost("native allocations in 30,000 of these", allocations, 0, "");
  ReportAtMost("growth of the Lua heap", kilobytes.Call<double>() - before, 0, " KiB");
  Compile("collectgarbage('restart')").Call();
  lua_close(bare);
}

double ResidentPages() {
  // The second field of statm is the number of resident pages. The unit cancels out in the ratio.
  return ParseNumber<double>(Split(Files::Read("/proc/self/statm"), ' ').at(1)).value();
}

void MeasureRestarts() {
  double afterHundred = 0;
  for (int restarts = 1; restarts <= 1000; ++restarts) {
    LuaManager::Instance()->CallFunction("RestartGame");
    // The boot has already run main once, so restart 1 waits for run 2. The wait is for an exact
    // number, so each restart has to be seen through before the next.
    StepUntilMainHasRun(restarts + 1);
    // The baseline is taken only after a hundred restarts, when caches and the allocator have had
    // time to level off. From there on, memory may grow by 5 percent in 900 more.
    if (restarts == 100) afterHundred = ResidentPages();
  }
  ReportAtMost("resident memory after 1,000 restarts / after 100", ResidentPages() / afterHundred,
               1.05);
}

}  // namespace

void RunBenchmarks(const Testing::TempFolder& folder) {
  Console::SetEnabled(false);
  Player::LoadModules();
  // Loaded before the boot, so that the class is known by the time TimeCalls asks Lua for
  // Counter.New.
  Modules::Load("counter", &DeclareCounter);
  Testing::Project(folder).Install();
  Player::Boot();
  StepUntilMainHasRun(1);
  TimeCalls();
  MeasureRestarts();
}

}  // namespace Bench
