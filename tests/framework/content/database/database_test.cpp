/*
 * Drives the database service of a game from Lua and checks the values, errors and files that
 * result. Results come by callback, and the helpers turn that into waiting, so the steps of a
 * script run in order unless it passes callbacks itself. The last two tests run the game in a
 * process of its own, to see what a quit or a kill leaves behind.
 */
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "engine/device/files.h"
#include "tests/support/game_fixture.h"

namespace Testing {
namespace {

// The apostrophe makes quoting matter: in SQL it has to be doubled, as RunSqlcipher does.
constexpr std::string_view Key = "it's a secret";

// Each helper waits for its callback and gives what that received.
constexpr std::string_view Helpers = R"lua(
  service = KQDatabaseService.Instance
  function await(start)
    local results
    start(function(...) results = {n = select("#", ...), ...} end)
    waitFor(function() return results end)
    return unpack(results, 1, results.n)
  end
  function command(db, ...)
    local args = {n = select("#", ...), ...}
    return await(function(done) db:ExecuteCommand(done, unpack(args, 1, args.n)) end)
  end
  function query(db, sql, onRow)
    return await(function(done) db:ExecuteQuery(done, onRow, sql) end)
  end
  function batch(db) return await(function(done) db:ExecuteBatchCommandInThreadLocal(done) end) end
  function value(db, sql)
    local ok, rows = query(db, "SELECT (" .. sql .. ") AS v")
    return assert(ok, rows) and rows[1].v
  end
  function refused(text, ok, message)
    if ok or message:sub(1, #text) ~= text then error("got " .. tostring(message), 2) end
  end
)lua";

void Configure(const Project& project) {
  project.Write(
      "resources/active_config.yaml",
      fmt::format("{}KQKeySetting: {{databasePassword: \"{}\"}}\n", DefaultActiveConfig(), Key));
}

class DatabaseTest : public GameTest {
 protected:
  DatabaseTest() { Configure(project); }
  void SetUp() override {
    Launch();
    // await packs the results with their count, since unpack without it could stop at a nil, and
    // command does the same with its arguments. refused compares only the start of a message, so a
    // test need not spell out the rest.
    Lua(Helpers);
  }

  std::set<std::string> StoredNames() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path("data/db"))) {
      names.insert(entry.path().filename());
    }
    return names;
  }

  // Opens the same file with the separate sqlcipher program, which shows that the format and the
  // key are not private to the game.
  std::string RunSqlcipher(std::string_view file, std::string_view sql) const {
    return RunProgram({"sqlcipher", folder.Path("data/db/") += file,
                       fmt::format("pragma key = 'it''s a secret'; {}", sql)})
        .out;
  }
};

TEST_F(DatabaseTest, ValuesComeBackUnchangedAndTheFileIsSqlciphers) {
  RunSqlcipher("theirs_v1", "CREATE TABLE t(v); INSERT INTO t VALUES ('from outside');");
  // A plain Lua number is stored as a real and an LL one as an integer, but the INTEGER column
  // turns 4 into 4LL. true is stored as 1, and of the two columns named twice the later wins, so
  // the sum is 1 + 2 = 3. The row id is a third result after INSERT in capitals; the lower-case
  // insert gives two.
  Play(R"lua(
    equal(value(service:GetConnection("theirs", 1), "SELECT v FROM t"), "from outside")

    local db = service:GetConnection("player", 1)
    equal(select("#", command(db, "CREATE TABLE t(i, r, s, b, e, n, f, a INTEGER)")), 2)
    local ok, changed, id = command(db, "INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      -9223372036854775807LL, 3, "😀\0é", ByteArray.New("\0\255\0"), ByteArray.New(""), nil, true, 4)
    equal(("%s %s %s"):format(ok, changed, id), "true 1 1LL")
    equal(select("#", command(db, "insert into t(s) values ('lower')")), 2)

    local _, rows = query(db, "SELECT *, typeof(r) AS kind, 1 AS twice, 2 AS twice FROM t")
    local row = rows[1]
    equal(tostring(row.i), "-9223372036854775807LL")
    equal(row.r .. row.kind, "3real")
    equal(row.s, "😀\0é")
    equal(tostring(row.b), "\0\255\0")
    equal(#row.e, 0)
    equal(row.n, nil)
    equal(row.f + row.twice, 3LL)
    equal(tostring(row.a), "4LL")
    local _, bound = await(function(done) db:ExecuteQuery(done, nil, "SELECT ? AS v", 4) end)
    equal(type(bound[1].v), "number")
    equal(#rows, 2)
    local _, ids = query(db, "SELECT rowid AS id, -rowid AS negative, 0.5 AS half FROM t")
    equal(tostring(ids[2].id) .. tostring(ids[2].negative) .. ids[2].half, "2LL-2LL0.5")
    equal(command(db, "PRAGMA integrity_check"), true)
  )lua");
  EXPECT_THAT(RunSqlcipher("player_v1", "SELECT s FROM t WHERE i IS NULL;"), HasSubstr("lower"));
  EXPECT_THAT(Files::Read(folder.Path("data/db/player_v1")), Not(HasSubstr("lower")));
  const std::string log = TakeOutput();
  EXPECT_THAT(log, HasSubstr("Executing Command: insert into t(s) values ('lower') []"));
  EXPECT_THAT(log, Not(HasSubstr("secret")));
}

// abs fails on -9223372036854775808, which has no positive counterpart in 64 bits. A missing
// argument counts as null and breaks NOT NULL, while one too many is refused, as is a command that
// returns rows. The final count of 2 shows that neither the oversized insert nor the deletion with
// the wrong password took effect.
TEST_F(DatabaseTest, EachFailureReachesTheCallbackAndChangesNothing) {
  const std::string junk(5000, 'x');
  folder.Write("data/db/junk_v1", junk);
  Play(R"lua(
    local db = service:GetConnection("player", 1)
    command(db, "CREATE TABLE t(v NOT NULL)")
    command(db, "INSERT INTO t VALUES (1), (-9223372036854775808)")
    refused("SQLiteException:near", command(db, "SELEKT"))
    refused("SQLiteException:", command(db, ""))
    refused("SQLiteException:", command(db, "SELECT 1"))
    refused("NotNullConstraintViolationException:NOT NULL", command(db, "INSERT INTO t VALUES (?)"))
    refused("ArgumentError:SQL argument 1 is a table", command(db, "INSERT INTO t VALUES (?)", {}))
    refused("SQLiteException:", command(db, "INSERT INTO t VALUES (?)", 1, 2))
    refused("SQLiteException:integer overflow", query(db, "SELECT abs(v) FROM t"))
    refused("SQLiteException:integer overflow", query(db, "SELECT abs(v) FROM t", function() end))
    refused("SQLiteException:file is encrypted or is not a database",
            command(service:GetConnection("junk", 1), "CREATE TABLE t(v)"))

    local intruder = KQDatabaseConnection.New(Application.persistentDataPath .. "/db/player_v1", "x")
    refused("SQLiteException:file is encrypted or is not a database",
            command(intruder, "DELETE FROM t"))

    query(db, "PRAGMA max_page_count = 4")
    refused("SQLiteException:database or disk is full",
            command(db, "INSERT INTO t VALUES (zeroblob(100000))"))
    equal(value(db, "SELECT count(*) FROM t"), 2LL)
    fails("is not the name of a database file", service.GetConnection, service, "../player", 1)
  )lua");
  EXPECT_EQ(Files::Read(folder.Path("data/db/junk_v1")), junk);
  EXPECT_THAT(TakeErrors(), HasSubstr("[Error][KQ][KQDatabaseConnection] near \"SELEKT\""));
}

// The query has no end, so only the false at row 4 can stop it; another value, an error or no
// value reads on. The callback gets the same table that ends up in the rows, so its mark is found
// there, and the row that stopped the reading is included.
TEST_F(DatabaseTest, ARowCallbackStopsTheReadingOnlyWithFalse) {
  Play(R"lua(
    local db = service:GetConnection("player", 1)
    local endless = "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) SELECT n FROM c"
    local ok, rows = query(db, endless, function(row)
      row.seen = true
      if row.n == 1 then return "anything" end
      if row.n == 2 then error("a failed call reads on") end
      if row.n == 4 then return false end
    end)
    equal(#rows, 4)
    equal(rows[4].seen, true)
    equal(#select(2, query(db, "SELECT 1 WHERE 0", error)), 0)
  )lua");
  EXPECT_THAT(TakeErrors(), HasSubstr("a failed call reads on"));
}

// The missing second argument is stored as null, so count(w) is 1. Running a batch empties it,
// hence no results the second time. The update has made 11 and 12 of 1 and 2, so in the last batch
// 3 goes in, 11 clashes and the 3 must be undone too.
TEST_F(DatabaseTest, ABatchIsAllOrNothing) {
  Play(R"lua(
    local db = service:GetConnection("player", 1)
    fails("nothing was ever added", db.ExecuteBatchCommandInThreadLocal, db, print)
    db:AddBatchToThreadLocal("CREATE TABLE t(v UNIQUE, w)")
    db:AddBatchToThreadLocal("INSERT INTO t VALUES (?, ?)", 1, "first")
    db:AddBatchToThreadLocal("INSERT INTO t VALUES (?, ?)", 2)
    db:AddBatchToThreadLocal("UPDATE t SET v = v + 10")
    local ok, results = batch(db)
    equal(results[3].lastInsertRowID, 2LL)
    equal(results[4].lastInsertRowID, 0LL)
    equal(results[4].affectedRows, 2)
    equal(value(db, "SELECT count(w) FROM t"), 1LL)
    equal(#select(2, batch(db)), 0)

    db:AddBatchToThreadLocal("INSERT INTO t(v) VALUES (3)")
    db:AddBatchToThreadLocal("INSERT INTO t(v) VALUES (11)")
    refused("UNIQUE constraint failed", batch(db))
    equal(value(db, "SELECT count(*) FROM t"), 2LL)
  )lua");
  TakeErrors();
}

// Turning synchronous off spares the flushes to disk. The callback of command 4990 closes the
// connection, so the ten still queued are answered in order with an error and store nothing. The
// closed connection is then replaced by a new one, which both ways of naming it share.
TEST_F(DatabaseTest, ThousandsOfCommandsRunInCallOrderUntilTheConnectionCloses) {
  Play(R"lua(
    KQLoggerInterface.setLogLevel(2)
    local db, answered = service:GetConnection("player", 1), 0
    query(db, "PRAGMA synchronous = OFF")
    command(db, "CREATE TABLE t(v)")
    for i = 1, 5000 do
      db:ExecuteCommand(function(ok, changed, id)
        answered = answered + 1
        equal(answered, i)
        equal(ok and id or changed, i <= 4990 and i or "connection closed")
        if i == 4990 then db:Close() end
      end, "INSERT INTO t VALUES (?)", i)
    end
    waitFor(function() return answered == 5000 end)
    equal(db.IsClosed, true)
    local reopened = service:GetConnection("player_v1")
    assert(reopened ~= db and reopened == service:GetConnection("player", 1))
    equal(value(reopened, "SELECT count(*) FROM t"), 4990LL)
  )lua",
       200);
}

// The first copy loses its rows and is given up; the total of 1 + 10 = 11 from the second shows
// that version 1 kept its row. Success is reported inside the copy's own callback and version 2
// queried at once, so the switch must work from there.
TEST_F(DatabaseTest, AMigrationFailsAndSucceedsFromItsCallbackWithTheOldVersionIntact) {
  // Write-ahead logging keeps rows outside the file itself, which a copy or a rename must not lose.
  for (const char* mode : {"DELETE", "WAL"}) {
    // Only this first line goes through format, so the braces in the rest of the script need no
    // doubling. The mode also names the database, which keeps the files of the two turns apart.
    Play(fmt::format("local name = '{}'", mode) + R"lua(
      local old = service:GetConnection(name, 1)
      query(old, "PRAGMA journal_mode = " .. name)
      command(old, "CREATE TABLE t(v)")
      command(old, "INSERT INTO t VALUES (1)")

      command(service:BeginMigrationWithCopy(name, 1), "DELETE FROM t")
      service:MigrationFailed(name)

      local copy = service:BeginMigrationWithCopy(name, 1)
      local total = await(function(done)
        copy:ExecuteCommand(function()
          service:MigrationSuccess(name, 1, 2)
          service:GetConnection(name, 2):ExecuteQuery(
            function(_, rows) done(rows[1].v) end, nil, "SELECT sum(v) AS v FROM t")
        end, "INSERT INTO t VALUES (10)")
      end)
      equal(total, 11LL)
      equal(copy.IsClosed, true)
      equal(service:GetMaxVersionForDatabase(name), 2)
      equal(value(old, "SELECT sum(v) FROM t"), 1LL)
    )lua");
  }
  EXPECT_THAT(TakeOutput(),
              testing::AllOf(HasSubstr("] Begin migration for WAL_v1\n"),
                             HasSubstr("] Migration for WAL success, from v1 to v2\n")));
}

// Version 0 means that there is nothing to copy. The first round leaves its copy unfinished, and
// the second can create t again only if it does not start from that.
TEST_F(DatabaseTest, AMigrationFromNothingBeginsEmptyAlsoAfterAnInterruptedOne) {
  Play(R"lua(
    for _ = 1, 2 do
      assert(command(service:BeginMigrationWithCopy("player", 0), "CREATE TABLE t(v)"))
    end
    -- A copy that no statement has opened is no file, and there is nothing to rename.
    local unopened = service:BeginMigrationWithCopy("player", 5)
    service:MigrationSuccess("player", 5, 6)
    equal(unopened.IsClosed, true)
    equal(service:GetMaxVersionForDatabase("player"), 0)
  )lua");
}

TEST_F(DatabaseTest, OnlyADatabasesOwnFilesAreCountedOrDeleted) {
  // Version 9 does not count, being unfinished, and player_vip is another database whose name
  // merely begins the same, so of the two names without a number only player_vx is reported.
  for (const char* name :
       {"player_v1", "player_v1-journal", "player_v2", "player_v2-journal", "player_v2-wal",
        "player_v2-shm", "player_v2.migrating", "player_v9.migrating", "player_vx", "player_vip_v7",
        "player_vip_v7.migrating", "player_vip_vx", "item_v4.migrating"}) {
    folder.Write(fmt::format("data/db/{}", name), "");
  }
  Lua(R"(equal(service:GetMaxVersionForDatabase("player"), 2)
         equal(service:GetMaxVersionForDatabase("item"), 0))");
  const std::string errors = TakeErrors();
  EXPECT_THAT(errors, testing::EndsWith("Invalid db file found! Name:" +
                                        folder.Path("data/db/player_vx\n")));
  EXPECT_EQ(std::ranges::count(errors, '\n'), 1);
  EXPECT_THAT(TakeOutput(), HasSubstr("] Max version for player is 2\n"));

  Lua(R"(service:MigrationFailed("player"))");
  // Of the 13 files the two unfinished ones of player are gone, while item and player_vip keep
  // theirs.
  EXPECT_EQ(StoredNames().size(), 11);
  EXPECT_THAT(
      TakeOutput(),
      testing::AllOf(HasSubstr("] Migration for player failed\n"),
                     HasSubstr("] delete " + folder.Path("data/db/player_v9.migrating\n"))));
  // Takes player_v1 with its journal and player_vx, and leaves version 2 its side files.
  Lua(R"(service:DeleteOldDatabase("player", 2))");
  EXPECT_THAT(StoredNames(), ElementsAre("item_v4.migrating", "player_v2", "player_v2-journal",
                                         "player_v2-shm", "player_v2-wal", "player_vip_v7",
                                         "player_vip_v7.migrating", "player_vip_vx"));

  // Nothing goes through a link.
  std::filesystem::remove_all(folder.Path("data/db"));
  // The database folder is now itself a link, so deleting would reach files elsewhere; both must
  // stay.
  std::filesystem::create_directory_symlink(folder.Path("outside"), folder.Path("data/db"));
  for (const char* name : {"outside/player_v1", "outside/player_v2.migrating"}) {
    folder.Write(name, "");
  }
  Lua(R"(service:DeleteOldDatabase("player", 2) service:MigrationFailed("player"))");
  EXPECT_EQ(StoredNames().size(), 2);
  EXPECT_THAT(TakeWarnings(), HasSubstr("reached through a link: " + folder.Path("data/db")));
}

class DatabaseProcessTest : public testing::Test {
 protected:
  // The script runs in a routine, with `db` open, and the game quits when it ends.
  static std::string Main(std::string_view script) {
    // The two empty pairs of braces take Helpers and the script, whose own braces are left as they
    // are. A routine is needed because the helpers wait. The table may exist already, as the tests
    // run the game repeatedly on one folder.
    return fmt::format(R"lua(function main() Routine.Start(function() {}
      KQLoggerInterface.setLogLevel(2)
      local db = service:GetConnection("player", 1)
      command(db, "CREATE TABLE IF NOT EXISTS t(batch, filler)")
      {}
      Application.Quit()
    end) end)lua",
                       Helpers, script);
  }

  TempFolder folder;
  Project project{folder};
};

// The maximum of an endless series yields no row, so no callback could stop this query and the
// quit has to give it up. The three inserts are queued as the game ends and must be there in the
// next run.
TEST_F(DatabaseProcessTest, TheQuitFinishesQueuedWritesButNotAnEndlessQuery) {
  const Outcome first = project.Play(Main(R"lua(
    service:GetConnection("other", 1):ExecuteQuery(print, nil,
      "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) SELECT max(n) FROM c")
    command(db, "PRAGMA synchronous = OFF")
    function OnApplicationQuit()
      for i = 1, 3 do db:ExecuteCommand(nil, "INSERT INTO t(batch) VALUES (?)", i) end
    end
  )lua"));
  EXPECT_EQ(first.status, 0) << first.err;
  const Outcome second = project.Play(Main("print('rows', value(db, 'SELECT count(*) FROM t'))"));
  EXPECT_THAT(second.out, HasSubstr("rows\t3LL"));
}

TEST_F(DatabaseProcessTest, AfterAKillEveryReportedBatchIsThereAndNoneInPart) {
  // Each batch is 50 rows that carry its number, so a count other than 50 times the highest number
  // would mean a batch stored in part. A number is printed only after its batch has been reported
  // as done.
  project.WriteMain(Main(R"lua(
    local last = tonumber(value(db, "SELECT coalesce(max(batch), 0) FROM t"))
    equal(value(db, "SELECT count(*) FROM t"), last * 50)
    print("found " .. last)
    for number = last + 1, math.huge do
      for _ = 1, 50 do db:AddBatchToThreadLocal("INSERT INTO t VALUES (?, zeroblob(2000))", number) end
      assert(batch(db))
      print("stored " .. number)
    end
  )lua"));
  project.Install();
  // Reads the number after the first blank from that position on: "found 12" gives 12, since stoi
  // skips the blank. Without a match the number is 0.
  const auto numberAfter = [](const std::string& out, std::size_t at) {
    return at == out.npos ? 0 : std::stoi(out.substr(out.find(' ', at)));
  };
  std::mt19937 random(8);
  int reported = 0;
  for (int round = 0; round < 8; ++round) {
    Process player(project.PlayerCommand({"--fps", "0"}));
    // At least one batch is stored before the kill, and the random delay of less than 30
    // milliseconds then varies the moment it hits.
    ASSERT_TRUE(player.WaitForOutput("stored ", 30)) << player.Err();
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 30'000));
    player.Signal(SIGKILL);
    const std::string out = player.Finish().out;
    // More may be found than was reported, as the kill can come after a batch was stored but
    // before its line was printed; less would be a loss.
    EXPECT_GE(numberAfter(out, out.find("found ")), reported);
    reported = numberAfter(out, out.rfind("stored "));
  }
}

}  // namespace
}  // namespace Testing
