/*
 * Drives the kernel's host component and the services around it: restarts, work queued for the
 * main thread, Java attachment, and preferences that are held in memory before they reach the
 * engine's store. A test makes its changes, advances the frames with Step, and then looks at the
 * trace, the collected log or the store. Because Step sets the number of frames, and the frame
 * time where one is passed, a test can name the frame in which something must happen.
 */
#include <filesystem>
#include <thread>

#include "engine/device/application.h"
#include "engine/device/java/java_bridge.h"
#include "engine/device/preferences.h"
#include "framework/kernel/device/device_info.h"
#include "framework/kernel/hosting/kq_manager.h"
#include "framework/kernel/preferences/kq_player_prefs.h"
#include "framework/kernel/threading/kq_android_jni_utils.h"
#include "framework/kernel/threading/kq_async_utils.h"
#include "framework/kernel/threading/routine_proxy.h"
#include "framework/kernel/threading/thread_loom.h"
#include "tests/support/kernel_fixture.h"

namespace Testing {
namespace {

class HostingTest : public KernelTest {
 protected:
  // The trace has no lock, so a mark must run on the main thread even when a worker queues it.
  auto Mark(char mark) {
    return [this, mark] { trace += mark; };
  }

  Ref<KQManager> manager = SceneObject::New("Host")->AddComponent<KQManager>();
  std::string trace;
};

struct Service : KQComponent {
  void Restart() override { Logger->Info("restart {}", number); }
  void OnQuit() override { KQPlayerPrefs::SetInt("last", number); }
  int number = 0;
};

struct Stubborn : KQComponent {
  void Restart() override { Raise(ErrorKind::InvalidOperation, "cannot restart"); }
};

TEST_F(HostingTest, RestartsTheLivingInOrder) {
  for (const int number : {1, 2, 3}) manager->AddComponent<Service>()->number = number;
  manager->ComponentList()[1]->Destroy();
  // Drops earlier lines, because MatchesRegex compares the entire output.
  TakeOutput();
  manager->RestartAllComponents();
  EXPECT_THAT(TakeOutput(),
              ::testing::MatchesRegex("[^\n]*Info..Service. restart 1\n[^\n]*restart 3\n"));

  // A failure reaches the caller, and the later components are left as they are.
  manager->AddComponent<Stubborn>();
  // Stands behind the component that raises, so its restart line must be missing.
  manager->AddComponent<Service>()->number = 4;
  EXPECT_THAT(ErrorFrom([&] { manager->RestartAllComponents(); }), HasSubstr("cannot restart"));
  EXPECT_THAT(TakeOutput(), Not(HasSubstr("restart 4")));
}

TEST_F(HostingTest, TheLoomRunsBatchesAndDueEntries) {
  EXPECT_THAT(ErrorFrom([&] { ThreadLoom::QueueOnMainThread(Mark('!')); }),
              HasSubstr("ThreadLoom"));
  manager->AddComponent<ThreadLoom>();
  // An entry with a delay, even a negative one, goes by its due time; one without a delay joins
  // the batch for the next frame.
  ThreadLoom::QueueOnMainThread(Mark('x'), 0.5);
  ThreadLoom::QueueOnMainThread([] { Raise(ErrorKind::Argument, "bad timed entry"); }, 0.4f);
  ThreadLoom::QueueOnMainThread(Mark('y'), 0.3f);
  ThreadLoom::QueueOnMainThread(Mark('n'), -1);
  ThreadLoom::QueueOnMainThread([&] { ThreadLoom::QueueOnMainThread(Mark('b')); });
  ThreadLoom::QueueOnMainThread([&] { ThreadLoom::QueueOnMainThread(Mark('d'), -1); });
  ThreadLoom::QueueOnMainThread([] { Raise(ErrorKind::Argument, "bad action"); });
  std::thread([&] { KQAsyncUtils::RunInMainThread(Mark('a')); }).join();
  KQAsyncUtils::RunInMainThread(Mark('0'));
  Step(1, 0.25);
  // 0 ran at once, being requested on the main thread. The batch then queues b for the next batch
  // and d as already due, survives the raise and gives a; the timed entries follow with n and d.
  EXPECT_EQ(trace, "0and");
  EXPECT_THAT(TakeErrors(), HasSubstr("[Error][ThreadLoom] bad action"));
  Step(1, 0.25);
  // b comes from the second batch. At 0.5 seconds x, the failing entry and y are all due and run
  // in the order queued, not by due time.
  EXPECT_EQ(trace, "0andbxy");
  EXPECT_THAT(TakeErrors(), HasSubstr("[Error][ThreadLoom] bad timed entry"));
}

TEST_F(HostingTest, AtMostEightJobsRunAndAllTheirWorkArrives) {
  manager->AddComponent<ThreadLoom>();
  std::atomic<int> running = 0;
  for (int job = 0; job < 64; ++job) {
    // The sleep lets jobs overlap, so that the count can approach the limit. The mark is queued
    // before the raise, whose error is dropped, and later jobs must still run.
    ThreadLoom::RunAsync([&] {
      EXPECT_LE(++running, ThreadLoom::MaxThreads);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      --running;
      ThreadLoom::QueueOnMainThread(Mark('.'));
      Raise(ErrorKind::Argument, "dropped");
    });
    Step();
  }
  // The jobs refer to the local variable running, so the test waits for all 64 marks before it
  // ends.
  EXPECT_TRUE(StepUntil([&] { return trace.size() == 64; }));
}

TEST_F(HostingTest, JavaAttachmentsNestAndSurviveErrors) {
  using KQAndroidJniUtils::RunInJNIAttached;
  std::thread([] {
    // The inner error must not detach the thread while the outer call still runs. Once the outer
    // call is over, the thread is detached again.
    EXPECT_TRUE(RunInJNIAttached([] {
      ErrorFrom([] { RunInJNIAttached([] { Raise(JavaError, "inner"); }); });
      return JavaBridge::IsCurrentThreadAttached();
    }));
    EXPECT_THAT(ErrorFrom([] { JavaClass("a.B").CallStatic("c"); }), HasSubstr("not attached"));
  }).join();
}

TEST_F(HostingTest, PreferencesAreWrittenAfterAQuietSpellSixAFrame) {
  const auto stored = [] {
    return std::ranges::count_if(std::string("abcdefgh"), [](char key) {
      return Preferences::HasKey({&key, 1});
    });
  };
  // Each new value restarts the wait, so a stays out of the store however long it keeps changing.
  for (int frame = 0; frame < 100; ++frame, Step()) KQPlayerPrefs::SetInt("a", frame);
  for (const char* key : {"b", "c", "d", "e", "f", "g", "h"}) KQPlayerPrefs::SetString(key, "v");
  Step(59);
  KQPlayerPrefs::SetString("b", "v");
  EXPECT_EQ(stored(), 0);
  Step();
  // Two keys arrive in this frame and the other six in the next, which is as many as one frame may
  // write.
  EXPECT_EQ(stored(), 2);
  Step();
  EXPECT_EQ(stored(), 8);
  EXPECT_EQ(Preferences::GetInt("a"), 99);

  // A change that the store has no room for is reported and dropped, and the next goes in.
  ASSERT_TRUE(Preferences::StoreString("full", std::string(Preferences::MaxFileSize - 200, 'a')));
  // At most 200 bytes are left in the store, too few for 300 characters but enough for the number
  // after it.
  KQPlayerPrefs::SetString("b", std::string(300, 'v'));
  KQPlayerPrefs::SetInt("c", 1);
  Step(61);
  EXPECT_THAT(TakeErrors(), HasSubstr("Failed to store the preference b: the preferences have no"));
  EXPECT_EQ(Preferences::GetString("b"), "v");
  EXPECT_EQ(Preferences::GetInt("c"), 1);
}

TEST_F(HostingTest, PreferencesAreAnsweredFromMemoryAndOutliveTheirHost) {
  Preferences::SetInt("old", 1);
  EXPECT_EQ(KQPlayerPrefs::GetString("absent", "none"), "none");
  // The read above has recorded that the key is absent, so this write straight to the engine's
  // store goes unseen.
  Preferences::SetString("absent", "late");
  EXPECT_FALSE(KQPlayerPrefs::HasKey("absent"));
  EXPECT_EQ(KQPlayerPrefs::GetInt("old"), 1);
  EXPECT_THAT(ErrorFrom([] { KQPlayerPrefs::GetFloat("old"); }), HasSubstr("InvalidCast"));

  KQPlayerPrefs::DeleteKey("old");
  EXPECT_FALSE(KQPlayerPrefs::HasKey("old"));
  // Destroys the host of the delayed writing; the changes made after this must still reach the
  // store.
  RoutineProxy::GetBehaviour().GetSceneObject().Destroy();
  KQPlayerPrefs::SetFloat("new", 2);
  // A deletion in the engine's store outdates what is known and pending here.
  KQPlayerPrefs::SetInt("gone", 1);
  Preferences::DeleteKey("gone");
  EXPECT_FALSE(KQPlayerPrefs::HasKey("gone"));
  Step(62);
  EXPECT_FALSE(Preferences::HasKey("old") || Preferences::HasKey("gone"));
  EXPECT_EQ(Preferences::GetFloat("new"), 2);
}

TEST_F(HostingTest, PendingPreferencesAreSavedAtAPauseAndAfterTheQuitHandlers) {
  manager->AddComponent<Service>()->number = 5;
  KQPlayerPrefs::SetString("id", "abc");
  Application::SetPaused(true);
  EXPECT_EQ(Preferences::GetString("id"), "abc");
  Application::Close();
  // Memory is emptied and the file read again, so the 5 can come from disk alone.
  Preferences::DeleteAll();
  Preferences::Open(folder.Path("data/preferences"));
  EXPECT_EQ(Preferences::GetInt("last"), 5);
}

TEST_F(HostingTest, ASaveThatCannotWriteIsReportedAndLeavesItsValuesToTheNext) {
  namespace fs = std::filesystem;
  const std::string file = Preferences::FilePath();
  fs::remove(file);
  // A folder in the file's place makes the write fail.
  fs::create_directory(file);
  KQPlayerPrefs::SetString("id", "abc");
  EXPECT_EQ(ErrorFrom(&KQPlayerPrefs::Save), "");
  EXPECT_THAT(TakeErrors(), HasSubstr("Failed to save the preferences"));
  std::string identifier;
  EXPECT_EQ(ErrorFrom([&] { identifier = DeviceInfo::GenAndroidIdentifier(); }), "");
  EXPECT_THAT(TakeWarnings(), HasSubstr("The device identifier is not saved yet"));

  // With the obstacle gone, the values kept in memory can be written, and the reopened file must
  // yield the same identifier as before.
  fs::remove(file);
  Preferences::Save();
  Preferences::Open(file);
  EXPECT_EQ(Preferences::GetString("id"), "abc");
  EXPECT_EQ(DeviceInfo::GenAndroidIdentifier(), identifier);
}

}  // namespace
}  // namespace Testing
