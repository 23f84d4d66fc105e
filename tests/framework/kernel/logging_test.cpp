/*
 * Checks how log lines are built, filtered, split and delivered and, in the last tests, how the
 * kernel's pools and registries hand out objects. A Sink registered with KQLogger collects the
 * finished lines; Take hands them over and empties it, so a check sees the lines logged since the
 * one before. Loggers come from a static ClassLogger, from a lookup by tag, or from injection by a
 * container. The level and the muted tags are set on KQLogger itself, not on a single logger.
 */
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/device/device_profile.h"
#include "engine/inject/container.h"
#include "engine/reflect/module.h"
#include "framework/kernel/logging/kq_logger.h"
#include "framework/kernel/logging/kq_logger_installer.h"
#include "framework/kernel/logging/log_time_stamp.h"
#include "framework/kernel/pools/dictionary_pool.h"
#include "framework/kernel/pools/kq_lazy_data.h"
#include "framework/kernel/pools/kq_pool.h"
#include "framework/kernel/pools/kq_singleton.h"
#include "tests/support/kernel_fixture.h"

// The framework's own classes get loggers with the prefix tag "KQ", others without.
namespace DODuzuvozav::Studio {

struct Mixer : Object {
  Ref<IKQLogger> logger;
};

}  // namespace DODuzuvozav::Studio

namespace Testing {
namespace {

// With constinit the compiler refuses an initialisation at run time, so this object does not
// depend on the order in which static objects are built.
constinit ClassLogger s_logger("Audio");

struct Jukebox : Object {
  Ref<IKQLogger> logger;
};

void DeclareReceivers(Module& module) {
  module.Class<Studio::Mixer>("Mixer").Inject<&Studio::Mixer::logger>();
  module.Class<Jukebox>("Jukebox").Inject<&Jukebox::logger>();
}

struct Sink : IKQLoggerOutput {
  void Log(KQLogLevel, std::string_view message, const Object* object) override {
    // Several threads may log at once. Take reads the lines without this lock, so the logging
    // threads must have finished by then.
    const std::scoped_lock lock(mutex);
    lines.emplace_back(message);
    context = object;
  }

  std::mutex mutex;
  std::vector<std::string> lines;
  const Object* context = nullptr;
};

// No module is loaded: a logger needs none.
class LoggingTest : public ::testing::Test {
 protected:
  LoggingTest() {
    Console::SetEnabled(false);
    KQLogger::SetDateTimeFormat("");
    KQLogger::AddLoggerOutput(sink);
    // Adding the same sink twice must not double the lines.
    KQLogger::AddLoggerOutput(sink);
  }
  std::vector<std::string> Take() { return std::exchange(sink->lines, {}); }

  Ref<Sink> sink = Make<Sink>();
};

TEST_F(LoggingTest, WritesEachFormOfMessage) {
  const Error error(ErrorKind::File, "gone", "trace");
  // A lone text is not treated as a format, so its braces stay; with further arguments it is one.
  // A blank tag or message is left out, which reduces the last line to [Info][X]. That last call
  // also passes the sink as its object, which the context check relies on.
  s_logger->Debug("{} as it is");
  s_logger->Info("{} of {}", 1, "two");
  s_logger->Event([] { return "made"; });
  s_logger->Warn(LogValues("", "size:", 3));
  s_logger->Error(error);
  s_logger->Error("failed", error);
  KQLogger::GetLogger(" ")->WithExtraTag("X")->Info(" \t", sink);
  EXPECT_THAT(Take(), ElementsAre("[Debug][KQ][Audio] {} as it is", "[Info][KQ][Audio] 1 of two",
                                  "[Event][KQ][Audio] made", "[Warning][KQ][Audio] size: 3",
                                  "[Error][KQ][Audio] gone\nFileError:gone\ntrace",
                                  "[Error][KQ][Audio] failed\nFileError:gone\ntrace", "[Info][X]"));
  EXPECT_EQ(sink->context, sink.Get());
}

TEST_F(LoggingTest, TheLevelAndTheMutedTagsHoldLinesBack) {
  KQLogger::SetLevel(KQLogLevel::WARN);
  EXPECT_TRUE(s_logger->canLogEvent() && s_logger->canLogWarn());
  EXPECT_FALSE(s_logger->canLogInfo());
  EXPECT_EQ(s_logger->getLevelDesc(KQLogLevel::EVENT), "Event");
  EXPECT_EQ(s_logger->getLevelDesc(static_cast<KQLogLevel>(6)), "");
  // Aborts if called: a line held back by the level must not even build its message.
  s_logger->Info([]() -> std::string { std::abort(); });
  // Muting compares case, so audio leaves the tag Audio alone, while Audio silences even errors.
  KQLogger::RegOnLogLuaSwitch({"audio"});
  s_logger->Event("heard");
  KQLogger::RegOnLogLuaSwitch({"Audio"});
  s_logger->Error("muted");
  EXPECT_THAT(Take(), ElementsAre("[Event][KQ][Audio] heard"));
}

TEST_F(LoggingTest, PagesOnAndroidByCharacterAndCutsTraces) {
  const auto logger = KQLogger::GetLogger("");
  std::string fill;
  // A page holds 900 characters and [Info] with its space takes 7, so 893 letters fill one page
  // and one more starts a second. é has two bytes; counted in bytes the line would be 1793 long
  // and split too early.
  for (int i = 0; i < 900 - 7; ++i) fill += "é";
  logger->Info(fill);
  logger->Info(fill + "ü");
  EXPECT_THAT(Take(), ElementsAre("[Info] " + fill, "[1/2][Info] " + fill, "[2/2]ü"));

  Device::SetProfile({.platform = RuntimePlatform::Editor});
  const Error error("E", "m", std::string(10000, 't'));
  logger->Info(error);
  KQLogger::IsStackTraceLengthLimited = false;
  logger->Info(error);
  // In the Editor the long lines are not split into pages. The trace of 10000 characters is cut to
  // 4096 until the limit is switched off.
  EXPECT_THAT(Take(), ElementsAre("[Info] m\nE:m\n" + std::string(4096, 't'),
                                  "[Info] m\nE:m\n" + error.Trace()));
}

TEST_F(LoggingTest, AnInjectedLoggerIsNewAndNamedAfterItsReceiver) {
  Modules::Load("receivers", &DeclareReceivers);
  const auto container = Make<Container>();
  container->Install<KQLogger::Installer>();
  container->Bind<Studio::Mixer>();
  container->Bind<Jukebox>();
  const auto mixer = container->Resolve<Studio::Mixer>();
  const auto other = container->Resolve<Studio::Mixer>();
  ASSERT_NE(mixer->logger, other->logger);
  // WithExtraTag changes the logger itself, so a logger shared by both mixers would show the tag
  // on both lines.
  other->logger->WithExtraTag("left");
  mixer->logger->Info("on");
  other->logger->Info("on");
  container->Resolve<Jukebox>()->logger->Info("plays");
  EXPECT_THAT(Take(), ElementsAre("[Info][KQ][Mixer] on", "[Info][KQ][Mixer][left] on",
                                  "[Info][Jukebox] plays"));
}

TEST_F(LoggingTest, ManyThreadsLogWhileSinksAreAdded) {
  {
    // Leaving this scope joins the threads, so Take reads a finished list of 4 times 200 lines.
    std::vector<std::jthread> threads;
    for (int i = 0; i < 4; ++i) {
      threads.emplace_back([] {
        for (int line = 0; line < 200; ++line) s_logger->Info("line {}", line);
        KQLogger::AddLoggerOutput(Make<Sink>());
      });
    }
  }
  EXPECT_EQ(Take().size(), 800u);
}

TEST(LogTimeStamp, ShowsUtcWithTheLocalOffsetInWholeHours) {
  using namespace std::chrono;
  // POSIX counts zones west of Greenwich as positive, so AAA-5:30 is five and a half hours ahead
  // of UTC. The minutes are cut towards zero, giving +05 and -03, while the clock part stays in
  // UTC.
  for (const auto& [zone, expected] :
       {std::pair{"AAA-5:30", "09:18:22.123+05"}, {"AAA3:30", "09:18:22.123-03"}}) {
    ::setenv("TZ", zone, 1);
    ::tzset();
    std::string text;
    AppendTimeStamp(text, KQLogger::DateTimeFormat(), sys_days(days(9)) + 9h + 18min + 22123ms);
    EXPECT_EQ(text, expected);
  }
}

TEST(Pools, HandOutTheOldestAndKeepNoMoreThanTheirMaximum) {
  const auto sevens = KQConstructorFactory<int>().WithArgs(7);
  EXPECT_THAT(ErrorFrom([&] { KQPool<int>(sevens, -1, 1); }), HasSubstr("Invalid init length"));
  EXPECT_THAT(ErrorFrom([&] { KQPool<int>(sevens, 5, 3); }), HasSubstr("Invalid max length"));

  KQPool<int> pool(sevens, 0, 2);
  pool.SetOnRecycleProcessor([](int& value) { return value != 0; });
  // The processor refuses 0, then 1 and 2 fill the pool, and 3 is over the maximum of 2.
  // Retrieving gives 1, then 2, then a fresh 7 from the factory.
  for (const int value : {0, 1, 2, 3}) pool.Recycle(std::make_unique<int>(value));
  for (const int expected : {1, 2, 7}) EXPECT_EQ(*pool.Retrive(), expected);
  EXPECT_FALSE(pool.SetOnRetriveProcessor([](int&) { return false; }).Retrive());

  std::vector<std::unique_ptr<DictionaryPool::Dictionary>> rows;
  rows.push_back(DictionaryPool::Retrive());
  (*rows[0])["id"] = std::int64_t{1};
  // Takes the dictionaries out of the vector and clears them, so the next user finds no id left
  // over.
  DictionaryPool::Recycle(rows);
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(DictionaryPool::Retrive()->empty());
}

TEST(Registries, MakeEachValueOnce) {
  KQLazyData data;
  int runs = 0;
  data.AddLazy<int>("a", [&] { return std::make_shared<int>(++runs); });
  data.AddLazy<int>("a", [] { return std::make_shared<int>(9); });
  // Both reads give 1, because the maker ran once and the second AddLazy was ignored. Another run
  // would make the sum 3.
  EXPECT_EQ(*data.Get<int>("a") + *data.GetOrCreate("a", KQConstructorFactory<int>()), 2);
  EXPECT_THAT(ErrorFrom([&] { data.Get<float>("a"); }), HasSubstr("InvalidCast"));
  EXPECT_FALSE(data.Get<int>("b"));
  EXPECT_EQ(*data.Get<int>("b", std::make_shared<int>(4)), 4);
  data.GetOrCreate<int>("c", [] { return nullptr; });
  data.AddLazy<int>("c", [] { return std::make_shared<int>(9); });
  // A stored null counts as present, so neither the later AddLazy nor the fallback of 4 replaces
  // it.
  EXPECT_EQ(data.Get<int>("c", std::make_shared<int>(4)), nullptr);

  std::shared_ptr<int> other;
  // Two threads may ask for the first instance at the same time and must get the same one.
  std::thread worker([&] { other = KQSingleton::GetInstance<int>(); });
  const auto mine = KQSingleton::GetInstance<int>();
  worker.join();
  EXPECT_EQ(mine, other);
  EXPECT_EQ(KQSingleton::DestroySingleton<int>(), mine);
  EXPECT_FALSE(KQSingleton::HasInstance<int>());
}

}  // namespace
}  // namespace Testing
