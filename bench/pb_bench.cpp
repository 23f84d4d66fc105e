// `pb` against `cjson`, on the same nested table of about 1 KiB on the wire.
#include "bench/support/bench.h"
#include "engine/script/state/lua_modules.h"
#include "tests/support/pb_support.h"

using namespace Engine;

void Bench::RunBenchmarks(const Testing::TempFolder&) {
  const auto state = Make<LuaState>(Make<LuaFileLoader>());
  Testing::OpenPbModules(*state);
  // The modules are opened and the compiled schema is set before the script runs, as it loads the
  // schema and requires cjson in its first lines.
  state->OpenModule("cjson", &luaopen_cjson);
  state->Globals().Set("schema", Testing::CompileSchema("player"));
  // Both decoders get input encoded once beforehand, so only the decoding is timed. The assert on
  // the length keeps the table near its intended size if someone edits it. The four functions are
  // global because they are fetched by name below.
  state->DoString(R"lua(
    assert(pb.load(schema))
    local cjson = require("cjson")
    local player = {
      id = 90210334455, name = "Wanderer of the North", level = 57, experience = 1234567.25,
      position = {x = 102.5, y = 7.25, z = -33.75}, items = {}, quests = {},
      currencies = {gold = 150000, gems = 420, honour = 77, tokens = 9},
    }
    for i = 1, 24 do
      player.items[i] = {id = 10000 + i, name = "Iron sword +" .. i, count = 3 * i,
                         quality = "RARE", bound = true, stats = {i, 20 * i, 300 * i, 7}}
      player.quests[i] = 5000 + 17 * i
    end
    local bytes, json = pb.encode("Player", player), cjson.encode(player)
    assert(#bytes > 900 and #bytes < 1200)
    function encodePb() pb.encode("Player", player) end
    function decodePb() pb.decode("Player", bytes) end
    function encodeJson() cjson.encode(player) end
    function decodeJson() cjson.decode(json) end
  )lua");

  const auto seconds = [&](std::string_view name) {
    // The function is looked up once, when the lambda is made, and not in the timed calls.
    return SecondsPerCall([function = state->GetFunction(name)] { function.Call(); });
  };
  // The time of cjson is on top, so 30 microseconds against 10 would give 3 and just meet the
  // limit.
  ReportAtLeast("pb.encode, times as fast as cjson.encode",
                seconds("encodeJson") / seconds("encodePb"), 3);
  ReportAtLeast("pb.decode, times as fast as cjson.decode",
                seconds("decodeJson") / seconds("decodePb"), 1.2);
  state->Destroy();
}
