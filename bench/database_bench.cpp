/*
 * Compares the database service, driven from Lua, with the same SQL run straight through the C
 * interface. The game is launched first, then a Lua chunk creates its table and defines the
 * functions Insert and Select, which RunInLua calls and waits for. InsertInC and SelectInC do the
 * matching work on a second database. Inserts are timed before queries on both sides, since the
 * queries read the rows that the last insert left.
 */
#include <sqlcipher/sqlite3.h>

#include "bench/support/bench.h"
#include "engine/async/frame_loop.h"
#include "engine/script/state/lua_state.h"
#include "framework/kernel/logging/kq_logger.h"
#include "framework/script_host/launch/kq_launch_manager.h"
#include "player/modules.h"
#include "player/player.h"
#include "tests/support/game_fixture.h"

namespace Bench {
namespace {

using namespace DODuzuvozav;

constexpr int Rows = 10'000;
constexpr const char* Create = "CREATE TABLE t(id INTEGER, name TEXT, score REAL)";
constexpr const char* Clear = "DELETE FROM t";
constexpr const char* Insert = "INSERT INTO t VALUES (?, ?, ?)";
constexpr const char* Select = "SELECT * FROM t";

// The chunk gets its SQL and row count as arguments, so both sides run the same statements. Each
// batch starts by clearing the table, which therefore holds 10,000 rows after any number of runs.
// The callback finish sets done to true on success. On failure its assert raises the error with
// result as the message, and done stays false.
constexpr std::string_view Script = R"(
  local create, clear, insert, select, rows = ...
  local db = KQDatabaseService.Instance:GetConnection("bench", 1)
  local function finish(ok, result) done = assert(ok, result) end
  db:ExecuteCommand(nil, create)
  function Insert()
    db:AddBatchToThreadLocal(clear)
    for i = 1, rows do db:AddBatchToThreadLocal(insert, i, "some player", i / 2) end
    db:ExecuteBatchCommandInThreadLocal(finish)
  end
  function Select() db:ExecuteQuery(finish, nil, select) end
)";

void RunInLua(const char* function) {
  const LuaTableRef globals = LuaState::Current().Globals();
  // The flag is cleared before the call, so that a callback which comes early isn't overwritten.
  // Frames are then stepped until finish has set it.
  globals.Set("done", false);
  globals.Get<LuaFunctionRef>(function).Call();
  while (!globals.Get<bool>("done")) FrameLoop::Step(0);
}

// Each statement is prepared, bound, stepped and finalized.
void InsertInC(sqlite3* db) {
  // One transaction around the clearing and the inserts means one commit. Without it SQLite would
  // commit after every row.
  sqlite3_exec(db, "begin transaction", nullptr, nullptr, nullptr);
  sqlite3_exec(db, Clear, nullptr, nullptr, nullptr);
  for (int i = 1; i <= Rows; ++i) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, Insert, -1, &statement, nullptr);
    // The id is bound as a double, and the INTEGER affinity of the column turns it back into an
    // integer.
    sqlite3_bind_double(statement, 1, i);
    // SQLITE_STATIC spares a copy, which is right for a literal that outlives the statement.
    sqlite3_bind_text(statement, 2, "some player", -1, SQLITE_STATIC);
    sqlite3_bind_double(statement, 3, i / 2.0);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
  }
  sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
}

void SelectInC(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, Select, -1, &statement, nullptr);
  while (sqlite3_step(statement) == SQLITE_ROW) {
    benchmark::DoNotOptimize(sqlite3_column_int64(statement, 0));
    benchmark::DoNotOptimize(sqlite3_column_text(statement, 1));
    // The length is asked for after the text, so it counts the bytes of the UTF-8 form just
    // fetched.
    benchmark::DoNotOptimize(sqlite3_column_bytes(statement, 1));
    benchmark::DoNotOptimize(sqlite3_column_double(statement, 2));
  }
  sqlite3_finalize(statement);
}

}  // namespace

void RunBenchmarks(const Testing::TempFolder& folder) {
  Console::SetEnabled(false);
  KQLogger::SetLevel(KQLogLevel::INFO);
  Player::LoadModules();
  Testing::Project(folder).Install();
  Player::Boot();
  // The launch runs over several frames, and the Lua chunk below needs the state and the database
  // service to be up.
  while (KQLaunchManager::Instance()->State() == KQLaunchManager::LaunchState::Launching) {
    FrameLoop::Step(0);
  }
  std::get<LuaFunctionRef>(
      LuaState::Current().DoString(fmt::format("return function(...) {} end", Script)))
      .Call(Create, Clear, Insert, Select, Rows);

  sqlite3* db = nullptr;
  sqlite3_open_v2(
      folder.Path("data/reference").c_str(), &db,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_SHAREDCACHE,
      nullptr);
  // SQLCipher needs the key before the first access to the database's contents, so this precedes
  // creating the table.
  sqlite3_exec(db, "pragma key = 'reference'", nullptr, nullptr, nullptr);
  sqlite3_exec(db, Create, nullptr, nullptr, nullptr);

  Compare(
      "batch of 10,000 inserts from Lua / through the C interface", [] { RunInLua("Insert"); },
      [db] { InsertInC(db); }, 2);
  Compare(
      "query of 10,000 rows into Lua / stepping and reading them in C", [] { RunInLua("Select"); },
      [db] { SelectInC(db); }, 3);
  // Closing succeeds only once every statement is finalized, which both functions above see to.
  sqlite3_close(db);
}

}  // namespace Bench
