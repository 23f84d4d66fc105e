// The patch channels, the configuration loader, the downloaders and the HTTP sender, against a
// server that can be told to misbehave.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <new>
#include <thread>

#include <sys/stat.h>

#include "engine/assets/texture.h"
#include "engine/async/clock.h"
#include "engine/device/files.h"
#include "engine/device/preferences.h"
#include "framework/content/config/config_manifest.h"
#include "framework/content/patch/download_request.h"
#include "tests/support/game_fixture.h"
#include "tests/support/servers/scripted_server.h"

namespace {

// From this size on, the allocations of the thread fail, as when the memory has run out. The thread
// sanitizer's own allocation functions cannot be replaced.
thread_local std::size_t t_failingSize = SIZE_MAX;
// False under the thread sanitizer, where the replacements below are left out and t_failingSize
// has no effect. A test that wants an allocation to fail must check this first.
constexpr bool CanFailAllocations = !__has_feature(thread_sanitizer);

}  // namespace

#if !__has_feature(thread_sanitizer)
// The limit is read from the calling thread, so a test that lowers it leaves the allocations of
// the server's and the transfers' threads alone. A request of exactly t_failingSize bytes already
// fails.
void* operator new(std::size_t size) {
  if (size >= t_failingSize) throw std::bad_alloc();
  if (void* memory = std::malloc(size)) return memory;
  throw std::bad_alloc();
}

// This form reports the same limit by null, since it may not throw.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return size >= t_failingSize ? nullptr : std::malloc(size);
}

// The memory comes from malloc above, so both forms of delete must hand it to free; they have to
// be replaced together with the two forms of new.
void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#endif

namespace Testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;
using Answer = ScriptedServer::Answer;
using Fault = std::function<Answer(std::string body)>;

// Has the shape of a Fault, so that it can be given to Break; AnswerTo also uses it for a path
// that has no file.
Answer NotFound(std::string) { return Answer::With(404, "not here"); }
// The status is a success and only the content is wrong, so a client that trusts the status alone
// would keep this text as a manifest or an image.
Answer Page(std::string) { return Answer::With(200, "<html>Log in first</html>"); }
// The answer is built from the whole body first and loses its last byte afterwards, so its header
// still describes the full body and the client sees the transfer end too early.
Answer Cut(std::string body) {
  Answer answer = Answer::With(200, body);
  answer.bytes.pop_back();
  return answer;
}
// The same bytes as Cut, but with the connection held open, so the client gets no end and no error
// and must rely on its own timeout.
Answer Stall(std::string body) { return {Cut(std::move(body)).bytes, true}; }

// A 200 that sends `piece` for ever after `start`: until the connection ends, with no length, or in
// chunks of that piece, or past the length that a header line gives.
enum class Framing { Closing, Chunked, Declared };
// The body that the fault is called with is ignored. The lambda copies its captures, because it is
// stored in the fixture and runs long after this call has returned.
Fault Endless(Framing framing, std::string start, std::string piece = std::string(1 << 16, 'x')) {
  return [=](std::string) {
    // The length is in hexadecimal, as chunked coding wants it: the default piece of 65536 bytes
    // is announced as 10000.
    const auto chunk = [](std::string_view bytes) {
      return fmt::format("{:x}\r\n{}\r\n", bytes.size(), bytes);
    };
    switch (framing) {
      case Framing::Closing:
        return Answer{"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + start, false, piece};
      case Framing::Chunked:
        return Answer{"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk(start), false,
                      chunk(piece)};
      case Framing::Declared:
        // The announced length is 600 MiB, so a client that reserved memory by the header alone
        // would show it in the peak that the tests measure.
        return Answer{"HTTP/1.1 200 OK\r\nContent-Length: 629145600\r\n\r\n" + start, false, piece};
    }
  };
}

// The redirect leads to a second request, for "/endless", so a test that uses this must also break
// that path, or the client gets a plain 404 there.
Answer MovedToEndless(std::string) { return Answer::With(302, "", "Location: /endless\r\n"); }

// A 200 with the chunked body `body`, and trailer lines after it that never end.
Answer Trailing(std::string body) {
  // The chunk of length 0 ends the body, but the empty line that would end the message is not
  // sent. Each trailer line takes 1007 bytes, so a bound of 262144 bytes is crossed after about
  // 260 of them.
  return {fmt::format("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n0\r\n",
                      body.size(), body),
          false, "X-T: " + std::string(1000, 't') + "\r\n"};
}

// Serves the folder "published/server". Scripts have `root`, `await` and `record`.
class FaultyServerTest : public GameTest {
 protected:
  // Launch must come before the first call of Lua, and the main script before Launch. A derived
  // fixture whose files belong in the package writes them before it calls this.
  void SetUp() override {
    project.WriteMain("function main() end function DestroyGame() end");
    Launch();
    Lua(fmt::format("root = '{}'", server.Url()));
    // `await` appends a callback to the arguments, runs the game until it is called, and returns
    // what it was given; a second call of the callback trips the assert. `record` makes a callback
    // that notes its tag and arguments as one line, where ipairs ends the list at the first nil
    // but not at false. `hear` waits for at least `count` lines, sorts them and empties the list.
    // Expected texts are therefore in alphabetical order, not in the order of arrival.
    Lua(R"(
      function await(object, method, ...)
        local results
        local arguments = {...}
        arguments[#arguments + 1] = function(...) assert(not results) results = {...} end
        object[method](object, unpack(arguments))
        waitFor(function() return results end)
        return unpack(results)
      end
      heard = {}
      function record(tag)
        return function(...)
          local words = {tag}
          for _, value in ipairs({...}) do words[#words + 1] = tostring(value) end
          heard[#heard + 1] = table.concat(words, " ")
        end
      end
      function hear(count)
        waitFor(function() return #heard >= count end)
        table.sort(heard)
        local text = table.concat(heard, ", ")
        heard = {}
        return text
      end
    )");
  }

  // For every path that contains `part`; an empty fault mends it.
  void Break(const std::string& part, Fault fault) {
    // The server asks for faults while the test runs, hence the lock. A null fault stays in the
    // map under its key, and AnswerTo skips it.
    const std::scoped_lock lock(_mutex);
    _faults[part] = std::move(fault);
  }

  // The file is read anew for each request, so this takes effect from the next one. The path has
  // no leading slash here, while the path of a request brings its own.
  void Serve(std::string_view path, std::string_view bytes) {
    folder.Write(fmt::format("published/server/{}", path), bytes);
  }

  // The last part of each path that was asked for since the last call.
  std::vector<std::string> TakeFetched() {
    // Takes the list and leaves an empty one in a single step under the lock, so that no request
    // is lost or reported twice.
    const std::scoped_lock lock(_mutex);
    return std::exchange(_fetched, {});
  }

  // The order of a directory listing is unspecified, so a test that expects several names must
  // compare without order. Hidden names are listed too, which lets the tests see partial files
  // left behind. The folder must exist, or the iterator throws.
  std::vector<std::string> FilesIn(std::string_view relative) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path(relative))) {
      names.push_back(entry.path().filename());
    }
    return names;
  }

  // Game time stands still, so that only what a test lets stall times out.
  void StopTheClock() { Time::SetScale(0); }

 private:
  // The lock is held while the fault runs. A fault that waits or sleeps thus holds back the other
  // answers, and Break and TakeFetched as well, and a fault must not call those two itself.
  Answer AnswerTo(const ScriptedServer::Request& request) {
    const std::scoped_lock lock(_mutex);
    // Noted before the faults are looked at, so a request that fails on purpose counts as fetched
    // too.
    _fetched.push_back(fs::path(request.path).filename());
    const auto body = Files::ReadIfExists(folder.Path("published/server" + request.path));
    // The first matching part in alphabetical order wins, and "/" sorts before the longer parts
    // and matches every path. A path without a file gives the fault the body "?", so that faults
    // which cut or change bytes have one to work on.
    for (const auto& [part, fault] : _faults) {
      if (fault && request.path.find(part) != std::string::npos) return fault(body.value_or("?"));
    }
    return body ? Answer::With(200, *body) : NotFound({});
  }

  std::mutex _mutex;
  std::map<std::string, Fault> _faults;
  std::vector<std::string> _fetched;

 protected:
  // Declared after the mutex, the faults and the list, which AnswerTo uses: they exist before the
  // server can call it, and the server is destroyed before they are.
  ScriptedServer server{[this](const auto& request) { return AnswerTo(request); }};
};

// Publishes a release with assets written after the launch and makes it the pending target of
// PatchManager, with the clock stopped. The tests start from there, with nothing downloaded yet.
class PatchFlowTest : public FaultyServerTest {
 protected:
  void SetUp() override {
    FaultyServerTest::SetUp();
    StopTheClock();
    for (const char* name : {"A", "B", "C", "D", "E", "Zed", "Remote/One", "Remote/Two"}) {
      project.Write(fmt::format("assets/{}/a.txt", name), name);
    }
    // Packed after the assets were written, so that the release differs from what the game was
    // launched with and there is something to fetch.
    release = project.Pack("published");
    Lua(fmt::format("patch, sign, remoteSign = PatchManager.Instance, '{}', '{}'",
                    release.configSign, release.remoteConfigSign));
    // The assert holds because the sign is new here; for the sign already in use, with the same
    // flag, InitializePatch returns false.
    Lua("patch:SetRootURL(root) assert(patch:InitializePatch(sign, false))");
  }

  // Counts all requests since the server started, unlike TakeFetched, so the expected number must
  // include the manifest and whatever earlier steps asked for.
  bool WaitForFetches(std::size_t count) {
    return StepUntil([&] { return server.Requests().size() >= count; });
  }

  Packer::Release release;
};

// Begins with a wrong manifest, then downloads everything, removes one file, and lets that file
// alone fail in five ways before it arrives whole. After each failure the folder must look as it
// did before.
TEST_F(PatchFlowTest, EachFaultFailsCleanlyAndARetryFetchesOnlyWhatIsMissing) {
  // A page with status 200 in place of the manifest must count as a failure with a total of 0, and
  // leave no file behind, not even a partial one.
  Break("/files-", Page);
  Play(R"(local ok, total = await(patch, "LoadPatchManifest") equal(ok, false) equal(total, 0))");
  EXPECT_THAT(FilesIn("data/AssetBundles"), IsEmpty());
  Break("/files-", nullptr);
  // Applying by hand keeps the downloaded patch pending, so that the test can damage it before it
  // is taken. A second UpdatePatch after a success has nothing to do and reports false.
  Play(R"(
    patch.applyPatchManually = true
    assert(await(patch, "LoadPatchManifest") and await(patch, "UpdatePatch"))
    assert(patch:IsPatchUpdateSuccess() and not await(patch, "UpdatePatch"))
  )");
  // FilesIn returns a finished list, so removing files inside the loop does not disturb the
  // iteration.
  for (const std::string& name : FilesIn("data/AssetBundles")) {
    if (name.starts_with("zed-")) fs::remove(folder.Path("data/AssetBundles/" + name));
  }
  const auto others = FilesIn("data/AssetBundles");
  // The success is judged by the files that are there and not by the record alone: with one file
  // gone it no longer holds, and ApplyPatch refuses with an error.
  Lua("assert(not patch:IsPatchUpdateSuccess()) patch:ApplyPatch()");
  EXPECT_THAT(TakeErrors(), HasSubstr("files are missing"));
  // Drops the names noted so far, so that each round below sees its own requests only.
  TakeFetched();

  // One case for each check on the way: the status, an early end, a length one byte short, one
  // byte over, and the right length with a single bit flipped, which only a look at the content
  // can tell. The last one needs a body of at least 10 bytes.
  const std::pair<Fault, const char*> faults[] = {
      {NotFound, "HTTP 404"},
      {Cut, "transfer closed"},
      {[](std::string body) { return Answer::With(200, body.substr(1)); }, "the file has"},
      {[](std::string body) { return Answer::With(200, body + "x"); }, "the file is longer"},
      {[](std::string body) { return body[9] ^= 1, Answer::With(200, body); }, "the content does"},
  };
  // Exactly one request in each round shows that the manifest and the files already there are not
  // fetched again, and that a failed file is not retried within the same update.
  for (const auto& [fault, error] : faults) {
    Break("/zed-", fault);
    Play(R"(assert(await(patch, "LoadPatchManifest")) equal(await(patch, "UpdatePatch"), false))");
    EXPECT_THAT(TakeOutput(), HasSubstr(fmt::format("file[zed] failed. Error: {}", error)));
    EXPECT_THAT(TakeFetched(), ElementsAre(StartsWith("zed-")));
    EXPECT_THAT(FilesIn("data/AssetBundles"), ::testing::UnorderedElementsAreArray(others));
  }
  // None of the failed rounds may have put the sign in use.
  EXPECT_FALSE(Preferences::HasKey("Patch.ConfigSign"));

  Break("/zed-", nullptr);
  // Applying twice must do no harm, and the sign now in use is no new target any more, so
  // InitializePatch returns false.
  Play(R"(
    assert(await(patch, "LoadPatchManifest") and await(patch, "UpdatePatch"))
    patch:ApplyPatch()
    patch:ApplyPatch()
    assert(not patch:InitializePatch(sign, false))
  )");
  // Reads the file itself and not the values in memory, which shows that the sign has reached the
  // disk.
  EXPECT_THAT(Files::Read(Preferences::FilePath()),
              HasSubstr("Patch.ConfigSign\t" + release.configSign));
}

// With a timeout of 2 seconds, three transfers stall from the start and one gets bytes after 1
// second. The request must fail once, just past 2 seconds, and the retry started in its callback
// must open transfers of its own instead of joining the one that has not timed out yet.
TEST_F(PatchFlowTest, FourTransfersStallAndFailOnceAndARetryFromTheCallbackMakesNewRequests) {
  Play(R"(assert(await(patch, "LoadPatchManifest")))");
  // The first that is answered has its bytes a second late, and so has stalled a second less.
  std::promise<void> late;
  // Counted on the server's side and read by the test, hence atomic. The fault refers to it, so
  // the fault has to be removed before the test returns.
  std::atomic<int> answered = 0;
  // The future is a shared one because a std::function can hold only what can be copied.
  Break("/", [&answered, opened = late.get_future().share()](std::string body) {
    if (answered++ > 0) return Answer{"", true};
    // This waits under the fixture's lock, so the other transfers get no answer until the promise
    // is kept either.
    opened.wait();
    return Stall(std::move(body));
  });
  // The callback stops the clock before anything else, so that the retry's transfers do not age
  // until the test lets time run again.
  Lua(R"(
    patch.progressTimeout = 2
    patch:UpdatePatch(function(ok)
      Time.timeScale = 0
      record("first")(ok)
      patch:LoadPatchManifest(function() patch:UpdatePatch(record("retry")) end)
    end, function(_, loaded) moved = loaded > 0 end)
  )");
  // Time may run only once a transfer has reached the server; otherwise the second below could
  // pass before there is anything to stall.
  ASSERT_TRUE(StepUntil([&] { return answered > 0; }));
  Time::SetScale(1);
  // Four steps of 0.25 bring every transfer to 1 second without a byte. Then the clock stops, and
  // the late one gets its bytes at a known moment.
  Step(4, 0.25);
  Time::SetScale(0);
  late.set_value();
  // One request for the manifest and four for files: no more than four transfers run at once,
  // though the patch has more files.
  ASSERT_TRUE(WaitForFetches(1 + 4));
  // Progress above 0 proves that the late bytes have arrived and its stall has begun anew, before
  // time goes on.
  Play("waitFor(function() return moved end)");
  Break("/", nullptr);

  Time::SetScale(1);
  // The three silent transfers are now at 2 seconds exactly, which is not yet a timeout, and the
  // late one is at 1.
  Step(4, 0.25);
  Lua("equal(#heard, 0)");
  EXPECT_EQ(server.Requests().size(), 1u + 4);
  // This step takes them to 2.25 seconds, past the limit, while the late one stands at 1.25.
  Step(1, 0.25);
  EXPECT_THAT(TakeOutput(), HasSubstr("failed. Error: Timeout"));
  // Long enough for the late one to time out, had the retry joined it.
  Time::SetScale(1);
  // One more second would bring the late transfer to 2.25, so a retry that had joined it would
  // fail here.
  Step(4, 0.25);
  Time::SetScale(0);
  Play(R"(equal(hear(2), "first false, retry true"))");
  // The manifest, the four stalled transfers, and seven new requests by the retry.
  EXPECT_EQ(server.Requests().size(), 1u + 4 + 7);
}

TEST_F(PatchFlowTest, AFileThatCannotBeWrittenFailsTheRequest) {
  Play(R"(assert(await(patch, "LoadPatchManifest")))");
  // With a plain file where the folder was, no download can be stored. The request must report
  // false and leave the update pending.
  fs::remove_all(folder.Path("data/AssetBundles"));
  folder.Write("data/AssetBundles", "a file in the folder's place");
  Play(R"(equal(await(patch, "UpdatePatch"), false) assert(patch:IsNeedUpdatePatch()))");
}

// The preferences are filled at two moments: when the download is to be recorded, and when the
// sign is to be put in use. Both must give false with a warning, and both must work again once
// there is room.
TEST_F(PatchFlowTest, APatchThatThePreferencesHaveNoRoomForReportsFalseAndIsNotHalfRecorded) {
  Play(R"(assert(await(patch, "LoadPatchManifest")))");
  FillPreferences("fill");
  // Applied by hand, so that only the record of the download fails.
  Play(R"(
    patch.applyPatchManually = true
    equal(await(patch, "UpdatePatch"), false)
    assert(not patch:IsPatchUpdateSuccess())
  )");
  EXPECT_THAT(TakeWarnings(), HasSubstr("'PatchUpdateInfo.UpdateSuccess' is not stored"));

  // Makes room again, so that this download is recorded. It is left unapplied, and applying is
  // then switched back to automatic for the next step.
  Preferences::DeleteKey("fill");
  Play(R"(
    patch.applyPatchManually = true
    assert(await(patch, "LoadPatchManifest") and await(patch, "UpdatePatch"))
    patch.applyPatchManually = false
  )");
  FillPreferences("fill");
  // The record of the download survives the failed ApplyPatch. UpdatePatch has no file left to
  // fetch here, but it applies at its end, and since that fails it reports false and the update
  // stays pending.
  Play(R"(
    patch:ApplyPatch()
    assert(patch:IsPatchUpdateSuccess())
    assert(await(patch, "LoadPatchManifest"))
    equal(await(patch, "UpdatePatch"), false)
    assert(patch:IsNeedUpdatePatch())
  )");
  EXPECT_THAT(TakeWarnings(), HasSubstr("'Patch.ConfigSign' is not stored"));
  EXPECT_FALSE(Preferences::HasKey("Patch.ConfigSign"));

  Preferences::DeleteKey("fill");
  // With room again, applying is enough: the files are still there and need no second download.
  Lua("patch:ApplyPatch() assert(not patch:IsNeedUpdatePatch())");
  EXPECT_THAT(Files::Read(Preferences::FilePath()),
              HasSubstr("Patch.ConfigSign\t" + release.configSign));
}

TEST_F(PatchFlowTest, OnlyTheTargetWhoseFilesWereFetchedIsApplied) {
  // The target changes while the files of the old one are on their way. Its callback still comes,
  // but the sign in use must stay empty, because the files that arrived are not those of the new
  // target.
  Play(R"(
    assert(await(patch, "LoadPatchManifest"))
    patch:UpdatePatch(record("old target"))
    patch:InitializePatch("0123456789abcdef", false)
    hear(1)
    equal(Preferences.GetString("Patch.ConfigSign"), "")
  )");

  // Without a restart in between, the manifest in memory is still the package's.
  project.Write("assets/A/a.txt", "newer");
  Lua(fmt::format("sign = '{}'", project.Pack("published").configSign));
  // The same sign with the other flag is a target of its own. After the update with the flag set,
  // the one without it must still find bytes to load, so the second result is above 0.
  Play(R"(
    assert(patch:InitializePatch(sign, true))
    assert(await(patch, "LoadPatchManifest") and await(patch, "UpdatePatch"))
    assert(patch:InitializePatch(sign, false))
    assert(select(2, await(patch, "LoadPatchManifest")) > 0)
  )");
}

TEST_F(PatchFlowTest, ASignThatTheNextLaunchCouldNotFindIsNeverApplied) {
  // Neither the files of the patch nor the remote manifest have been fetched, so both calls must
  // refuse with an error and leave both targets pending.
  Lua(R"(
    patch:ApplyPatch()
    assert(patch:InitializeRemote(remoteSign, false))
    patch:ApplyRemote()
    assert(patch:IsNeedUpdatePatch() and patch:IsNeedUpdateRemote())
  )");
  EXPECT_THAT(TakeErrors(),
              ::testing::AllOf(HasSubstr("files are missing"), HasSubstr("manifest is missing")));
}

TEST_F(PatchFlowTest, ATargetIsASignInEitherCaseAndAnyOtherTextIsRefusedBeforeItIsStored) {
  // The refused texts are too short, too long, a valid sign inside a longer text, 1 MiB of digits,
  // and three of exactly 16 characters that are not all hexadecimal: one ends in "g", one in a
  // zero byte, one is a path. After all of them the earlier downloads must still count as done, so
  // nothing was stored on the way. An empty sign and nil are accepted.
  Play(R"(
    patch.applyPatchManually, patch.applyRemoteManually = true, true
    assert(await(patch, "LoadPatchManifest") and await(patch, "UpdatePatch"))
    assert(patch:InitializeRemote(remoteSign, false) and await(patch, "LoadRemoteManifest"))
    assert(await(patch, "UpdateRemote", {"Remote/One"}))

    local refused = {"abc", "00000000" .. sign .. "00000000", ("a"):rep(16 * 65536),
                     sign:sub(2) .. "g", sign:sub(2) .. "\0", "../../files.txt.", ("F"):rep(17)}
    for _, text in ipairs(refused) do
      for _, method in ipairs({"InitializePatch", "InitializeRemote"}) do
        fails("a sign is empty or 16 hexadecimal digits", patch[method], patch,
              text, true)
      end
    end
    assert(patch:IsPatchUpdateSuccess() and patch:IsRemoteUpdateSuccess())

    -- The packer names the files in lower case.
    assert(patch:InitializePatch(sign:upper(), false) and patch:IsPatchUpdateSuccess())
    assert(patch:InitializeRemote(remoteSign:upper(), false) and patch:IsRemoteUpdateSuccess())
    patch:ApplyPatch()
    patch:ApplyRemote()
    assert(not patch:InitializePatch(sign:upper(), false))
    assert(not patch:InitializeRemote(remoteSign:upper(), false))
    assert(patch:InitializePatch("", false) and patch:InitializePatch(nil, false))
  )");
  // The signs went in as upper case and are stored in the packer's spelling, which is the one that
  // the file names use.
  EXPECT_EQ(Preferences::GetString("Patch.ConfigSign"), release.configSign);
  EXPECT_EQ(Preferences::GetString("Patch.RemoteConfigSign"), release.remoteConfigSign);
}

TEST_F(PatchFlowTest, ATargetThatThePreferencesHaveNoRoomForIsAnErrorAndLeavesNothingPending) {
  // A new flag, a new sign where another was pending, a sign where none was.
  const char* targets[] = {"patch:InitializePatch(sign, true)",
                           "patch:InitializePatch(sign, false)",
                           "patch:InitializeRemote(remoteSign, false)"};
  for (const char* target : targets) {
    // Filled again in each round, because a target that is dropped may leave room behind.
    FillPreferences("fill");
    Lua(fmt::format(R"(
      fails("the preferences have no room for the update", function()
        {}
      end)
      assert(not patch:IsNeedUpdatePatch() and not patch:IsNeedUpdateRemote())
    )",
                    target));
  }
  Preferences::DeleteKey("fill");
  // The calls that failed above succeed as soon as there is room, so the failures have left
  // nothing in their way.
  Lua("assert(patch:InitializePatch(sign, true) and patch:InitializeRemote(remoteSign, false))");
}

// Taking an update stores a flag and a sign. If either does not fit, both values in use must stay
// as they were and both pending ones must remain, so that the update can be taken later.
TEST_F(PatchFlowTest, AnUpdateThatCannotBeTakenLeavesTheVersionInUseAndATakenOneNothingPending) {
  Play(R"(
    patch.applyPatchManually, patch.applyRemoteManually = true, true
    assert(patch:InitializePatch(sign, true) and await(patch, "LoadPatchManifest"))
    assert(await(patch, "UpdatePatch"))
    assert(patch:InitializeRemote(remoteSign, true) and await(patch, "LoadRemoteManifest"))
  )");
  // Room for the flag in use or for the sign, and not for both; then for neither.
  const std::pair<std::size_t, const char*> takes[] = {
      {50, "patch:ApplyPatch()"},
      {50, "patch:ApplyRemote()"},
      {0, R"(patch.applyRemoteManually = false equal(await(patch, "LoadRemoteManifest"), false))"},
  };
  // The channels' flags and signs, in use and pending.
  const auto inUse = [] {
    // Values that are not set compare as 0 and as an empty text, so a tuple of those means that
    // nothing is in use or pending.
    return std::tuple(Preferences::GetInt("Patch.OnlyUpdateLua"),
                      Preferences::GetString("Patch.ConfigSign"),
                      Preferences::GetInt("Patch.ForceUpdateRemote"),
                      Preferences::GetString("Patch.RemoteConfigSign"));
  };
  const auto pending = [] {
    return std::tuple(Preferences::GetInt("PatchUpdateInfo.OnlyUpdateLua"),
                      Preferences::GetString("PatchUpdateInfo.ConfigSign"),
                      Preferences::GetInt("RemoteUpdateInfo.ForceUpdateRemote"),
                      Preferences::GetString("RemoteUpdateInfo.ConfigSign"));
  };
  for (const auto& [room, take] : takes) {
    FillPreferences("fill", room);
    Play(take);
    EXPECT_EQ(inUse(), std::tuple(0, "", 0, "")) << take;
    EXPECT_EQ(pending(), std::tuple(1, release.configSign, 1, release.remoteConfigSign)) << take;
  }

  Preferences::DeleteKey("fill");
  // The patch is applied by hand. The remote channel applies by itself when its manifest is
  // loaded, since the last case above has switched off applying it manually.
  Play(R"(
    patch:ApplyPatch()
    assert(await(patch, "LoadRemoteManifest"))
    assert(not patch:IsNeedUpdatePatch() and not patch:IsNeedUpdateRemote())
  )");
  EXPECT_EQ(inUse(), std::tuple(1, release.configSign, 1, release.remoteConfigSign));
  EXPECT_EQ(pending(), std::tuple(0, "", 0, ""));
}

TEST_F(PatchFlowTest, RemoteRequestsShareTransfersAndAnAbandonedOneStaysSilent) {
  // The first load fails because no remote target is set yet. The second UpdateRemote replaces the
  // first, whose callbacks must stay silent, and a name that the manifest does not have does not
  // make it fail. The downloaded file counts only after ApplyRemote and a reading of the applied
  // manifest; a request for it then ends inside the call, with 0 bytes to load.
  Play(R"(
    equal(await(patch, "LoadRemoteManifest"), false)
    patch.applyRemoteManually = true
    assert(patch:InitializeRemote(remoteSign, false) and await(patch, "LoadRemoteManifest"))
    patch:UpdateRemote({"Remote/One"}, record("abandoned"), record("abandoned progress"))
    assert(await(patch, "UpdateRemote", {"Remote/One", "Remote/None"}))
    assert(patch:IsRemoteUpdateSuccess() and not patch:IsRemoteFileDownloaded("Remote/One"))
    patch:ApplyRemote()
    assert(await(patch, "ReadLoadedRemoteManifest") and patch:IsRemoteFileDownloaded("Remote/One"))
    equal(patch:DownloadRemoteFile({"Remote/One"}, record("at once")), 0LL)
    equal(table.concat(heard), "at once true")
  )");
  // One request for the manifest and one for the file, though two updates asked for it: the second
  // joined the transfer of the first.
  EXPECT_THAT(TakeFetched(), ElementsAre(HasSubstr(".txt"), StartsWith("remote_one-")));

  // A restart frees the slots and forgets the callbacks.
  Break("/remote_two-", Stall);
  Lua(R"(heard = {} patch:DownloadRemoteFile({"Remote/Two"}, record("before the restart")))");
  // The third request in all, after the manifest and the first file. The restart must find the
  // transfer under way, not merely queued.
  ASSERT_TRUE(WaitForFetches(3));
  RestartGame();
  Break("/remote_two-", nullptr);
  // The same file can be asked for again after the restart, and the callback from before it has
  // not been heard.
  Play(R"(assert(await(patch, "DownloadRemoteFile", {"Remote/Two"})) equal(#heard, 0))");
}

// The configuration files are written before the launch, so that the package has them. The partial
// file in the cache has to be tidied away by the loader, since the tests below compare the whole
// content of that folder.
class ConfigLoaderTest : public FaultyServerTest {
 protected:
  void SetUp() override {
    project.Write("config/item.bytes", "item1");
    project.Write("config/shop.bytes", "shop1");
    folder.Write("data/Config/.0-1.kq-partial", "left by a crash");
    FaultyServerTest::SetUp();
    // `use` points the loader at a manifest and a list of required names, loads the manifest, and
    // gives the outcome as one text: "true:shop" means that it loaded and that shop is still to be
    // fetched.
    Lua(R"(
      loader = ConfigFileLoader.Instance
      function use(manifest, ...)
        loader:InitializeParams(root .. "Config", manifest, {...}, 60)
        local ok, missing = await(loader, "LoadManifest")
        return tostring(ok) .. ":" .. table.concat(missing, " ")
      end
    )");
  }
};

TEST_F(ConfigLoaderTest, EachFileComesFromThePackageTheServerOrTheCache) {
  // The package's own manifest needs no download and has no file missing. Names reach the callback
  // without folder and extension, and a file that the package lacks gives an empty text and false,
  // hence the two spaces in the expected line.
  Play(R"(
    equal(use(loader:GetOriginConfig("config_md5"), "item", "shop"), "true:")
    loader:LoadLocalConfig("item.bytes", loader:GetOriginConfig("item.bytes"), record("local"))
    loader:LoadLocalConfig("dir/new.bytes", loader:GetOriginConfig("new.bytes"), record("local"))
    equal(hear(2), "local item item1 true, local new  false")
  )");
  EXPECT_THAT(TakeFetched(), IsEmpty());

  // Only shop changes, so item can still come from the package, and the server is needed for shop
  // alone.
  project.Write("config/shop.bytes", "shop2");
  const std::string manifest = project.Pack("published").configManifest;
  folder.Write("data/Config/stale", "x");
  Lua(fmt::format("manifest = '{}'", manifest));
  // The first pass finds shop missing and downloads it; the second finds it in the cache. The
  // files are delivered both times.
  Play(R"(
    for _, expected in ipairs({"true:shop", "true:"}) do
      equal(use(manifest, "item", "shop"), expected)
      loader:LoadAllConfig(record("done"), record("file"))
      equal(hear(3), "done true, file item item1, file shop shop2")
    end
  )");
  // One request each for the manifest and for shop over both passes, which shows that the second
  // was served from the cache.
  EXPECT_THAT(TakeFetched(), ElementsAre(manifest, StartsWith("shop")));
  // The stale file is gone: loading everything also clears the cache of what the manifest and the
  // required names do not call for.
  EXPECT_THAT(FilesIn("data/Config"), UnorderedElementsAre(manifest, StartsWith("shop")));

  // With nothing required, the run ends inside the call.
  Lua(R"(
    loader:InitializeParams(root .. "Config", manifest, {})
    loader:LoadAllConfig(record("empty"), record("file"))
    equal(table.concat(heard), "empty true")
  )");
  // Now that shop is not required, its cached copy goes too, and the manifest stays.
  EXPECT_THAT(FilesIn("data/Config"), ElementsAre(manifest));

  // Nothing goes through a link.
  fs::remove_all(folder.Path("data/Config"));
  // The cache folder becomes a link to a folder elsewhere. The clearing that removed the stale
  // file above must now stop with a warning and leave the linked folder's file alone.
  fs::create_directory_symlink(folder.Path("outside"), folder.Path("data/Config"));
  const std::string outside = folder.Write("outside/stale", "x");
  Lua(R"(loader:LoadAllConfig(record("linked")))");
  EXPECT_TRUE(Files::Exists(outside));
  EXPECT_THAT(TakeWarnings(), HasSubstr("reached through a link: " + folder.Path("data/Config")));
  // Nor does a damaged manifest that the cache holds there go.
  const std::string damaged = folder.Write("outside/damaged", "<html>");
  Play(R"(equal(use("damaged", "item"), "false:"))");
  EXPECT_THAT(TakeErrors(), HasSubstr("JSON"));
  EXPECT_TRUE(Files::Exists(damaged));
}

TEST_F(ConfigLoaderTest, TheOriginManifestIsReadAgainByMergingAndABadOneChangesNothing) {
  const std::string path = folder.Path("package/streaming/Config/ConfigManifest.txt");
  // Keeps the entry of the package as the reference, and makes sure that shop is there to be lost.
  Lua("item = loader:GetOriginConfig('item.bytes') assert(item and "
      "loader:GetOriginConfig('shop.bytes'))");
  // The first two texts are refused as a whole. The third is an object with one member of the
  // wrong kind, which is skipped with a warning, while its good member is taken.
  for (const char* text : {"<html>", "[1]", R"({"item.bytes": 5, "new.bytes": "n"})"}) {
    Files::Write(path, text);
    Play(R"(
      Routine.Await(loader:Initialize())
      equal(loader:GetOriginConfig("item.bytes"), item)
    )");
  }
  EXPECT_THAT(TakeErrors(),
              ::testing::AllOf(HasSubstr("is not JSON"), HasSubstr("not a JSON object")));
  EXPECT_THAT(TakeWarnings(), HasSubstr("member item.bytes is not a text"));
  // The third text does not mention shop, and yet shop is still known: reading again adds to the
  // entries and does not replace them.
  Lua(R"(equal(loader:GetOriginConfig("new.bytes"), "n") assert(loader:GetOriginConfig("shop.bytes")))");
}

// The first part feeds manifests that must fail as a whole and not be cached, the second a valid
// manifest whose entries are unusable one by one.
TEST_F(ConfigLoaderTest, ABadManifestIsNotKeptAndABadNameReachesNoFile) {
  const std::pair<std::string, std::string> manifests[] = {
      {"<html>", "JSON"},
      {"[1]", "JSON"},
      {"", "JSON"},
      {std::string(MaxConfigManifestSize + 1, '['), "has more than 1048576 bytes"},
  };
  for (const auto& [text, reason] : manifests) {
    Serve("Config/m", text);
    Play(R"(equal(use("m", "a"), "false:"))");
    EXPECT_THAT(TakeErrors(), HasSubstr(reason));
    EXPECT_THAT(FilesIn("data/Config"), IsEmpty());
  }
  // Running out of memory while it is read fails the load too.
  if (CanFailAllocations) {
    // The value has 300 KiB: far below the bound of a manifest, so the size check lets it pass,
    // but above the 256 KiB from which allocations fail.
    Serve("Config/m", fmt::format(R"({{"a.bytes": "{}"}})", std::string(300 << 10, 'a')));
    t_failingSize = 256 << 10;
    Play(R"(equal(use("m", "a"), "false:"))", 10);
    // Put back at once, before the checks that follow allocate anything.
    t_failingSize = SIZE_MAX;
    EXPECT_THAT(TakeErrors(), HasSubstr("bad_alloc"));
  }

  // One name that leads out of the cache folder, one whose file is empty, and one that is not a
  // text. The manifest itself stays valid and is kept.
  Serve("Config/m", R"({"out.bytes": "../secret", "empty.bytes": "empty", "number.bytes": 5})");
  Serve("Config/empty", "");
  // This is the file that "../secret" would reach from the cache folder, so a loader that followed
  // the name would find something to read.
  folder.Write("data/secret", "secret");
  // Each name is required alone, so that one bad entry cannot hide another. The single line "done
  // false" shows that no content was delivered.
  Play(R"(
    for _, name in ipairs({"out", "empty", "number"}) do
      use("m", name)
      loader:LoadAllConfig(record("done"), record("file"))
      equal(hear(1), "done false")
    end
    equal(select(3, await(loader, "LoadLocalConfig", "out.bytes", "../secret")), false)
  )");
  EXPECT_THAT(TakeErrors(), ::testing::AllOf(HasSubstr("Download config ../secret failed."),
                                             HasSubstr("The config is empty:  empty"),
                                             HasSubstr("Config not found:  number.bytes")));
  EXPECT_THAT(TakeWarnings(), HasSubstr("number.bytes"));
  EXPECT_THAT(FilesIn("data/Config"), ElementsAre("m"));
}

TEST_F(ConfigLoaderTest, AManifestThatNeverEndsIsStoppedAtItsBound) {
  // Opens a text and never closes it, so the parser has no complete manifest at any point and the
  // size alone must end the transfer.
  const std::string start = R"({"a.bytes": ")";
  Break("/endless", Endless(Framing::Closing, start));
  Break("/chunked", Endless(Framing::Chunked, start));
  Break("/declared", Endless(Framing::Declared, start));
  Break("/moved", MovedToEndless);
  for (const char* name : {"endless", "chunked", "declared", "moved"}) {
    // The peak is compared before and after each case and may grow by less than 64 MiB, although
    // the server would go on sending and one header announces 600 MiB.
    const long peak = PeakKibibytes();
    Play(fmt::format(R"(equal(use("{}"), "false:"))", name));
    EXPECT_THAT(TakeErrors(), HasSubstr("the configuration manifest has more than 1048576 bytes"))
        << name;
    EXPECT_LT(PeakKibibytes() - peak, 64 << 10) << name;
  }
  EXPECT_THAT(FilesIn("data/Config"), IsEmpty());
}

TEST_F(ConfigLoaderTest, AManifestIsTakenToTheLastByteOfItsBound) {
  const std::string start = R"({"a.bytes": "a", "pad": ")";
  // The 2 that is taken off leaves room for the closing quote and brace, so the text has exactly
  // the size of the bound and is still valid JSON.
  const std::string exact =
      start + std::string(MaxConfigManifestSize - start.size() - 2, 'p') + "\"}";
  // In pieces of 64 KiB, so that the last piece of one byte more crosses the bound.
  Break("/chunked", [](std::string body) {
    std::string bytes = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // The exact manifest makes 16 full pieces; the longer one adds a seventeenth of a single byte.
    for (std::size_t at = 0; at < body.size(); at += 1 << 16) {
      const std::string_view piece = std::string_view(body).substr(at, 1 << 16);
      bytes += fmt::format("{:x}\r\n{}\r\n", piece.size(), piece);
    }
    return Answer{bytes + "0\r\n\r\n"};
  });
  // The added space keeps the JSON valid, so that nothing but the size can be the reason to refuse
  // it.
  for (const std::string& manifest : {exact, exact + " "}) {
    const bool isTaken = manifest.size() == MaxConfigManifestSize;
    // A name of its own for each, since a manifest that is taken is cached.
    for (std::string name : {"m", "chunked", "cached"}) {
      name += isTaken ? "" : "-over";
      folder.Write(
          (name.starts_with("cached") ? "data/Config/" : "published/server/Config/") + name,
          manifest);
      Play(fmt::format(R"(equal(use("{}", "a"), "{}"))", name, isTaken ? "true:a" : "false:"));
      EXPECT_EQ(TakeErrors().find("has more than 1048576 bytes") != std::string::npos, !isTaken)
          << name;
    }
  }
}

TEST_F(ConfigLoaderTest, EachRunWaitsForItsOwnFilesAndARetryFromTheCallbackRuns) {
  Serve("Config/m", R"({"a.bytes": "a", "b.bytes": "b", "c.bytes": "c", "slow.bytes": "slow"})");
  for (const char* name : {"a", "b", "c"}) Serve(fmt::format("Config/{}", name), name);
  Break("/slow", Stall);
  // The first run fails because "gone" is not in the manifest, and its callback starts another. In
  // the second half a stalled file holds the one slot, so "c" waits behind it. The replaced run
  // must stay silent, and an update of "a" that succeeds must not end the waiting run; the failed
  // download of "x" ends it with false.
  Play(R"(
    use("m", "gone", "a")
    loader:LoadAllConfig(function(ok)
      record("first")(ok)
      loader:InitializeParams(root .. "Config", "m", {"a", "b"}, 60)
      loader:LoadAllConfig(record("retry"), record("file"))
    end)
    equal(hear(4), "file a a, file b b, first false, retry true")

    -- The transfers of a replaced run end while the next one waits, with its one slot taken.
    use("m", "a", "b")
    loader:LoadAllConfig(record("replaced"), record("replaced"))
    loader:InitializeParams(root .. "Config", "m", {"slow", "c"}, 60)
    loader:SetMaxLoadingFileCount(1)
    loader:LoadAllConfig(record("done"), record("file"))
    equal(select(2, await(loader, "UpdateConfig", "a.bytes", "a")), "a")
    Routine.Wait(1)
    equal(#heard, 0)

    loader:UpdateConfig("x.bytes", "x", record("update"))
    equal(hear(1), "done false")
  )");
  // With its slot taken by the stalled file, "c" was not asked for before the run ended.
  EXPECT_THAT(TakeFetched(), Not(Contains("c")));
  EXPECT_THAT(TakeErrors(), HasSubstr("Download config x failed. Error: HTTP 404"));
}

TEST_F(ConfigLoaderTest, ARestartSilencesOnlyTheRunningLoadOfAll) {
  Serve("Config/m", R"({"slow.bytes": "slow", "one.bytes": "one"})");
  Serve("Config/slow", "slow");
  Serve("Config/one", "one");
  Serve("text", "hello");
  Serve("empty", "");
  // Answered late, so that the run would still end after the restart if it were kept.
  Break("/slow", [](std::string body) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return Answer::With(200, body);
  });
  Play(R"(equal(use("m", "slow"), "true:slow"))");
  // Five requests besides the load of all are under way at most when the game restarts: one update
  // and three plain sends, whose callbacks must still come, while those of the load must not.
  Lua(R"(
    loader:LoadAllConfig(record("all"), record("file"))
    loader:UpdateConfig("one.bytes", "one", record("update"))
    for _, name in ipairs({"text", "empty", "none"}) do
      loader:Send(root .. name, record(name))
    end
  )");
  RestartGame();
  // Half a second is longer than the 300 milliseconds of the slow answer, so a load that had
  // survived the restart would have been heard by then.
  Play(R"(
    equal(hear(4), "empty false , none false HTTP 404, text true hello, update one one")
    Routine.Wait(0.5)
    equal(#heard, 0)
    -- What the run was given stays for the next one.
    loader:LoadAllConfig(record("again"))
    equal(hear(1), "again true")
  )");
  EXPECT_THAT(TakeErrors(), HasSubstr("/none] . Error: HTTP 404"));
}

using DownloaderTest = FaultyServerTest;

TEST_F(DownloaderTest, SixRunAtOnceAndARestartDropsOnlyThoseThatWait) {
  Serve("file", "bytes");
  // A connSid of 0 marks a download that waits for a slot. The callback reads the seventh one's,
  // and no "false" among the lines shows that it had already been started when the first callback
  // came. `all` is declared before it is assigned, so that the callback sees the variable.
  Play(R"(
    function queue(count, onComplete)
      local all = {}
      for i = 1, count do
        all[i] = FileDownloader.New(root .. "file")
        all[i]:Download(onComplete)
      end
      return all
    end
    local all
    all = queue(7, function(ok) record("done")(ok, all[7].connSid > 0) end)
    assert(all[6].connSid > 0 and all[7].connSid == 0)
    assert(not hear(7):find("false"))
    equal(tostring(all[7]:GetBytes()), "bytes")
    all[7]:Destroy()
    equal(all[7]:GetBytes(), nil)
  )");
  Lua(R"(last = queue(7, record("done"))[7])");
  // The restart follows with no step in between, so the seventh is still waiting and is dropped;
  // the six that run still report.
  RestartGame();
  Play("hear(6) assert(last.connSid == 0)");
}

TEST_F(DownloaderTest, FailuresAreRetriedAndASavedCopyServesAfterwards) {
  Serve("file", "bytes");
  Break("/stalls", Stall);
  folder.Write("data/saved/.0-1.kq-partial", "left by a crash");
  folder.Write("data/blocked", "a file in the folder's place");
  // Saving to a pipe must fail without waiting for a reader and without replacing it.
  ASSERT_EQ(::mkfifo(folder.Path("data/pipe").c_str(), 0600), 0);
  // With 2 retries a missing file is asked for three times. "other" is not on the server, but its
  // save path already holds a copy, which is served without a request. A path that cannot be
  // written fails the download, and a path outside the data folder is refused when the downloader
  // is made. In the last part the callback of a download starts the same downloader again.
  Play(R"(
    local function download(name, savePath, timeout)
      local downloader = FileDownloader.New(root .. name, savePath)
      downloader.retryTimes = 2
      downloader:SetTimeout(timeout or 60)
      return await(downloader, "Download") and tostring(downloader:GetBytes())
    end
    equal(download("none", "saved/a"), false)
    equal(download("file", "saved/a"), "bytes")
    equal(download("other", "saved/a"), "bytes")
    equal(download("file", "blocked/a"), false)
    equal(download("file", "pipe"), false)
    fails("outside the persistent data folder", FileDownloader.New, root, "../a")

    local downloader = FileDownloader.New(root .. "stalls", "saved/b")
    downloader:SetTimeout(0.1)
    downloader:Download(function(ok)
      record("first")(ok)
      downloader:Download(record("again"))
    end)
    equal(hear(2), "again false, first false")
  )");
  auto fetched = TakeFetched();
  // The stalled requests are left out, so that the exact list below covers the others alone.
  std::erase(fetched, "stalls");
  // Three attempts for "none", and one request for each of the three downloads of "file": a copy
  // that cannot be saved is not a reason to fetch again.
  EXPECT_THAT(fetched, ElementsAre("none", "none", "none", "file", "file", "file"));
  // The partial file that lay there has been tidied away, and the stalled download has left
  // nothing.
  EXPECT_THAT(FilesIn("data/saved"), ElementsAre("a"));
  EXPECT_TRUE(fs::is_fifo(folder.Path("data/pipe")));
  EXPECT_THAT(TakeWarnings(), HasSubstr("/stalls ], Error:  Request timeout"));
}

TEST_F(DownloaderTest, TheTidyingBesideASavedCopyGoesThroughNoLink) {
  Serve("file", "bytes");
  folder.Write("data/kept/.0-1.kq-partial", "left by a crash");
  fs::create_directory_symlink(folder.Path("data/kept"), folder.Path("data/linked"));
  Play(R"(equal(await(FileDownloader.New(root .. "file", "linked/a"), "Download"), true))");
  // The copy itself is saved through the link, but the leftover partial file beside it stays,
  // where in a real folder it would have been removed.
  EXPECT_THAT(FilesIn("data/kept"), UnorderedElementsAre("a", ".0-1.kq-partial"));
}

TEST_F(DownloaderTest, ATextureIsSavedInTheFormatOfItsName) {
  Serve("image", Make<Texture>(4, 2)->EncodeToPNG());
  Break("/page", Page);
  // The third pass repeats the first name and so finds the saved copy, which must load as an image
  // again. The texture is still usable after its downloader is destroyed. A page in place of an
  // image fails and is not saved.
  Play(R"(
    for _, name in ipairs({"a.jpg.bytes", "a.png", "a.jpg.bytes"}) do
      local downloader = TextureDownloader.New(root .. "image", "faces/" .. name)
      equal(downloader:GetSprite(), nil)
      assert(await(downloader, "Download") and downloader:GetSprite() and not downloader:GetBytes())
      local texture = downloader:GetTexture()
      downloader:Destroy()
      assert(texture.width == 4 and not downloader:GetTexture())
    end
    equal(await(TextureDownloader.New(root .. "page", "faces/b.png"), "Download"), false)
  )");
  EXPECT_THAT(FilesIn("data/faces"), UnorderedElementsAre("a.jpg.bytes", "a.png"));
  // The server sent a PNG, so the JPEG marker shows that the image was encoded anew for the name;
  // the extension before ".bytes" decides.
  EXPECT_THAT(Files::Read(folder.Path("data/faces/a.jpg.bytes")), StartsWith("\xFF\xD8"));
  EXPECT_THAT(Files::Read(folder.Path("data/faces/a.png")), StartsWith("\x89PNG"));
}

TEST_F(DownloaderTest, AnImageThatNeverEndsIsStoppedByItsSides) {
  // The first 33 bytes of a PNG are its 8-byte signature and the 25-byte header chunk: the sides
  // are known, and no pixel has arrived.
  std::string png = Make<Texture>(16, 16)->EncodeToPNG().substr(0, 33);
  std::string large = png;
  // Width and height are two big-endian numbers at offset 16. Both become 0x7530, which is 30000
  // and above the limit of 8192. The length is given because the text contains zero bytes.
  large.replace(16, 8, std::string("\0\0\x75\x30\0\0\x75\x30", 8));
  // Application segments of the largest size, and never a frame header.
  const std::string segment = "\xFF\xE1\xFF\xFF" + std::string(0xFFFD, 'x');
  const std::tuple<std::string, Fault, std::string> cases[] = {
      {"endless", Endless(Framing::Closing, png), "more than an image of 16 x 16 pixels takes"},
      {"chunked", Endless(Framing::Chunked, png), "more than an image of 16 x 16 pixels takes"},
      // Refused at its header, longer than any image.
      {"declared", Endless(Framing::Declared, png), "than an image of 8192 x 8192 pixels takes"},
      {"moved", MovedToEndless, "more than an image of 16 x 16 pixels takes"},
      {"large", Endless(Framing::Closing, large), "the image has a side of more than 8192 pixels"},
      {"late", Endless(Framing::Closing, "\xFF\xD8", segment),
       "the image's sides are not in its first 4194304 bytes"},
  };
  // Set before the loop, because the redirect of "moved" leads to this path.
  Break("/endless", Endless(Framing::Closing, png));
  for (const auto& [name, fault, reason] : cases) {
    Break("/" + name, fault);
    const long peak = PeakKibibytes();
    // Each attempt is bounded.
    Play(fmt::format(R"(
      local downloader = TextureDownloader.New(root .. "{}")
      downloader.retryTimes = 1
      equal(await(downloader, "Download"), false)
    )",
                     name));
    // One retry makes two attempts, and the reason must be found at two different places, so the
    // bound holds for each attempt and not just for the first.
    const std::string warnings = TakeWarnings();
    EXPECT_THAT(warnings, HasSubstr(reason)) << name;
    EXPECT_NE(warnings.find(reason), warnings.rfind(reason)) << name;
    EXPECT_LT(PeakKibibytes() - peak, 64 << 10) << name;
  }
}

// Every path sends a complete body and then trailer lines without end, so a bound on the body
// alone would not stop the transfer. The five requests cover the manifest, a plain send, both
// downloaders and the HTTP sender.
TEST_F(FaultyServerTest, TrailersThatNeverEndFailEachKindOfRequestAtTheirBound) {
  Serve("image", Make<Texture>(4, 4)->EncodeToPNG());
  Serve("Config/m", R"({"a.bytes": "a"})");
  Serve("api", "answer");
  Break("/", Trailing);
  Lua(R"(
    loader = ConfigFileLoader.Instance
    loader:InitializeParams(root .. "Config", "m", {}, 60)
    sender = HTTPRequestSender.Instance
    sender:Initialize(record("posted"), record("post failed"))
  )");
  const std::pair<std::string_view, std::string_view> requests[] = {
      {R"(loader:LoadManifest(record("manifest")))", "manifest false"},
      {R"(loader:Send(root .. "api", record("send")))", "send false"},
      {R"(TextureDownloader.New(root .. "image"):Download(record("image")))", "image false"},
      {R"(FileDownloader.New(root .. "api"):Download(record("file")))", "file false"},
      {R"(sender:Send(root .. "api", nil, "body", 60, 1, 0, 0))", "post failed 1"},
  };
  for (const auto& [script, heard] : requests) {
    const long peak = PeakKibibytes();
    // Only the beginning of the line is compared, since some callbacks get the error text after
    // it. The line is kept in `last` for the check below.
    Play(
        fmt::format("{} last = hear(1) equal(last:sub(1, {}), '{}')", script, heard.size(), heard));
    EXPECT_LT(PeakKibibytes() - peak, 16 << 10) << script;
    // The kinds of request report the reason in different places, as an error, as a warning or to
    // the callback, so the three texts are searched together.
    EXPECT_THAT(TakeErrors() + TakeWarnings() + std::get<std::string>(Lua("return last")),
                HasSubstr("the response has more than 262144 bytes of header and trailer lines"))
        << script;
  }
}

using DownloadRequestTest = FaultyServerTest;

// Drives a request by hand, without the server: 100 and 300 bytes make a total of 400.
TEST_F(DownloadRequestTest, ProgressCountsEachFileUpToItsSizeAndOnlyWhenItChanges) {
  const auto request = Make<DownloadRequest>();
  const AssetBundleFileInfo a("a", std::string(32, '0'), 100);
  const AssetBundleFileInfo b("b", std::string(32, '1'), 300);
  request->AddFileInfo(a);
  request->AddFileInfo(b);
  request->SetCallback(std::get<LuaFunctionRef>(Lua("return record('done')")),
                       std::get<LuaFunctionRef>(Lua("return record('progress')")));
  EXPECT_EQ(request->TotalBytes(), 400u);

  // 50 of 400 gives 0.125; the same report again and a 0 change nothing and stay silent; 900 is
  // cut to the file's 100 and gives 0.25; the last 300 complete it at 1.
  const std::pair<const AssetBundleFileInfo*, std::uint64_t> reports[] = {
      {&a, 50}, {&a, 50}, {&b, 0}, {&a, 900}, {&b, 300}};
  for (const auto& [file, bytes] : reports) request->UpdateProgress(*file, bytes);
  // A file that was not added to the request must not count.
  request->UpdateProgress(AssetBundleFileInfo("c", std::string(32, '2'), 5), 5);
  request->OnComplete(true);
  // A second end is ignored, so the callback is heard once and with the first result.
  request->OnComplete(false);
  Lua(R"(equal(table.concat(heard, ", "), "progress 0.125 50 400, progress 0.25 100 400, )"
      R"(progress 1 400 400, done true"))");
  EXPECT_EQ(request->progress, 1);
}

using HttpSenderTest = FaultyServerTest;

TEST_F(HttpSenderTest, AnswersCarryTheirIndexToTheCallbacksOfTheMoment) {
  Serve("api", "answer");
  Serve("empty", "");
  // The callbacks are replaced after the first send, and its answer must go to the new ones. A
  // header name without a value is left out. Requests 4 and 5 have a line break in a header's
  // value or name and fail; an empty answer is a success with an empty text.
  Play(R"(
    sender = HTTPRequestSender.Instance
    sender:Initialize(record("replaced"), record("replaced"))
    sender:Send(root .. "api", {"X-Token", "t", "X-Odd"}, "a\0b", 60, 1, 0, 0)
    sender:Initialize(record("ok"), function(index) record("error")(index) end)
    equal(hear(1), "ok 1 answer")
    sender:Send(root .. "empty", nil, nil, 60, 2, 0, 0)
    sender:Send(root .. "none", nil, nil, 60, 3, 0, 0)
    sender:Send(root .. "api", {"X-Token", "t\r\nX-Admin: 1"}, nil, 60, 4, 0, 0)
    sender:Send(root .. "api", {"X-Admin: 1\nX", "t"}, nil, 60, 5, 0, 0)
    equal(hear(4), "error 3, error 4, error 5, ok 2 ")
  )");
  const auto requests = server.Requests();
  // Five were sent and three arrived: those with a line break in a header were refused before they
  // reached the server.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_THAT(requests[0].head, ::testing::AllOf(StartsWith("POST"), HasSubstr("X-Token: t\r\n"),
                                                 Not(HasSubstr("X-Odd"))));
  // The length is given so that the comparison covers the zero byte and what follows it.
  EXPECT_EQ(requests[0].body, std::string("a\0b", 3));

  // The restart comes right after the send. Number 6 must not be heard by the callbacks that are
  // set afterwards, while number 7 is answered as usual.
  Lua(R"(sender:Send(root .. "api", nil, nil, 60, 6, 0, 0))");
  RestartGame();
  Play(R"(
    sender:Initialize(record("ok"), record("error"))
    sender:Send(root .. "api", nil, nil, 60, 7, 0, 0)
    equal(hear(1), "ok 7 answer")
  )");
}

}  // namespace
}  // namespace Testing
