/*
 * Exercises routines, which a host runs frame by frame, and tasks, which may move to worker
 * threads and back. The tests advance the engine themselves with Step or StepUntil. Many check
 * order through a shared log, to which routines append as they run and as they are torn down;
 * errors that end a routine or task are read back with TakeErrors.
 */
#include <atomic>
#include <thread>

#include "engine/async/task.h"
#include "engine/core/scope_exit.h"
#include "engine/device/application.h"
#include "engine/scene/behaviour.h"
#include "tests/support/engine_fixture.h"

namespace Testing {
namespace {

class Host : public Behaviour {};

class AsyncTest : public EngineTest {
 protected:
  Routine Count(std::string name, int frames) {
    // Written when the coroutine's locals are destroyed, so `~` marks a normal end and a stop in
    // mid-wait alike.
    const ScopeExit note([&] { log += name + "~ "; });
    for (int i = 0; i < frames; ++i) {
      log += fmt::format("{}{} ", name, i);
      co_await NextFrame();
    }
  }

  // Lets a test write a routine in place; the body is kept alive by the routine that runs it.
  static Routine Keep(std::function<Routine()> body) { co_await body(); }
  // A coroutine lambda reads its captures from the closure object, not from its own frame, so the
  // closure must live as long as the routine does.
  RoutineHandle Start(std::function<Routine()> body) {
    return host->StartRoutine(Keep(std::move(body)));
  }

  Ref<Host> host = SceneObject::New("Host")->AddComponent<Host>();
  std::string log;
};

TEST_F(AsyncTest, ARoutineBeginsAtOnceAndGoesOnAsSoonAsItsChildEnds) {
  const RoutineHandle routine = Start([this]() -> Routine {
    co_await Count("a", 2);
    co_await Count("b", 0);
    log += "end";
  });
  EXPECT_EQ(log, "a0 ");
  Step();
  EXPECT_EQ(log, "a0 a1 ");
  Step();
  // One step ends a, passes through b, which has no frames to wait for, and reaches the end.
  EXPECT_EQ(log, "a0 a1 a~ b~ end");
  EXPECT_TRUE(routine->IsDone());
}

TEST_F(AsyncTest, AWaitFollowsScaledTime) {
  // At half scale a step of 0.1 adds 0.05 seconds: nine steps make 0.45 and the tenth reaches 0.5.
  Time::SetScale(0.5f);
  const RoutineHandle routine = Start([]() -> Routine { co_await WaitSeconds(0.5); });
  Step(9, 0.1);
  EXPECT_FALSE(routine->IsDone());
  Step(1, 0.1);
  EXPECT_TRUE(routine->IsDone());
}

TEST_F(AsyncTest, AnErrorEndsItsRoutineAndNoOther) {
  const auto fail = []() -> Routine {
    co_await NextFrame();
    Raise(ErrorKind::Format, "broken");
  };
  Start([&]() -> Routine {
    // The child's error passes through this await and ends the parent too, while the routine
    // beside it still logs its second frame.
    co_await fail();
    log += "unreachable ";
  });
  host->StartRoutine(Count("other", 2));
  Step();
  EXPECT_EQ(log, "other0 other1 ");
  EXPECT_EQ(TakeErrors(), "FormatError: broken\n");
  EXPECT_EQ(Application::ExitStatus(), 1);
}

TEST_F(AsyncTest, ARoutineThatStopsItselfRunsToItsNextSuspension) {
  RoutineHandle self;
  self = Start([&]() -> Routine {
    // Read after the stop below, so the frame must outlive both Stop and the loss of the handle.
    const std::string local(100, 'x');
    co_await NextFrame();
    self->Stop();
    self = nullptr;
    log += local.substr(0, 1);
    co_await Count("never", 1);
  });
  Step(3);
  EXPECT_EQ(log, "x");
}

TEST_F(AsyncTest, DestroyingTheHostStopsItsRoutinesAlsoFromInsideOne) {
  host->StartRoutine(Count("a", 9));
  Start([this]() -> Routine {
    const ScopeExit note([this] { log += "b~ "; });
    co_await NextFrame();
    // The other routine is torn down inside this call, hence `a~` before `alive`. This one is
    // running, so it ends at its next await, even though that condition already holds.
    std::exchange(host, nullptr)->GetSceneObject().Destroy();
    log += "alive ";
    co_await WaitUntil([] { return true; });
    log += "unreachable ";
  });
  Step(3);
  EXPECT_EQ(log, "a0 a1 a~ alive b~ ");
}

Task<int> SquareOnWorker(int value) {
  co_await ToThreadPool();
  EXPECT_FALSE(MainThread::IsCurrent());
  if (value < 0) Raise(ErrorKind::Argument, "negative");
  co_return (value * value);
}

Task<int> SumOfSquares(int count) {
  int sum = 0;
  // Each square is awaited before the next is begun, so no two threads touch the sum at once.
  for (int i = 1; i <= count; ++i) sum += co_await SquareOnWorker(i);
  if (count % 2 == 0) co_await Delay(0.01);
  co_await ToMainThread();
  EXPECT_TRUE(MainThread::IsCurrent());
  co_return sum;
}

TEST_F(AsyncTest, TasksMoveBetweenThreadsAndCarryResultsAndErrors) {
  std::vector<Task<int>> tasks;
  for (int i = 0; i < 200; ++i) tasks.push_back(SumOfSquares(3 + i % 2));
  const RoutineHandle routine = Start([&]() -> Routine {
    // Even indices sum three squares, 1 + 4 + 9 = 14; odd ones add 16 for 30 and also go through
    // the delay.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(co_await tasks[i], i % 2 == 0 ? 14 : 30);
    co_await SquareOnWorker(-1);
  });
  ASSERT_TRUE(StepUntil([&] { return routine->IsDone(); }));
  EXPECT_EQ(TakeErrors(), "ArgumentError: negative\n");
}

TEST_F(AsyncTest, FirstOfTellsWhichTaskWon) {
  const TaskSource<int> answer;
  const Task<int> timedOut = FirstOf(answer.GetTask(), Delay(0.5));
  const Task<int> answered = FirstOf(answer.GetTask(), Delay(5));
  // One second passes: beyond the 0.5 of the first race, short of the 5 of the second. The result
  // is the position of the winner, and the second Succeed leaves the 7 in place.
  Step(10, 0.1);
  answer.Succeed(7);
  answer.Succeed(8);
  EXPECT_EQ(timedOut.Result(), 1);
  EXPECT_EQ(answered.Result(), 0);
  EXPECT_EQ(answer.GetTask().Result(), 7);
}

TEST_F(AsyncTest, ATaskThatCanNeverGoOnIsDestroyed) {
  const auto wait = [](Task<> task, std::shared_ptr<int>) -> Task<> { co_await task; };
  const auto held = std::make_shared<int>();
  {
    const TaskSource<> dropped;
    wait(dropped.GetTask(), held).Forget();
    wait(Delay(1000), held).Forget();
    // The test's own pointer and one copy in each waiting coroutine's frame. Dropping the source
    // destroys the first frame, and closing the application the one still in its delay.
    EXPECT_EQ(held.use_count(), 3);
  }
  EXPECT_EQ(held.use_count(), 2);
  Application::Close();
  EXPECT_EQ(held.use_count(), 1);
}

TEST_F(AsyncTest, AConditionThatRaisesEndsOnlyItsOwnTask) {
  const auto wait = [](Ref<Host> watched) -> Task<> {
    co_await WaitUntil([watched] { return !watched->IsEnabled(); });
  };
  wait(host).Forget();
  // Begun after the wait that will fail, so its completion shows that the error does not hold up
  // later waits.
  const Task<> behind = Delay(0);
  host->Destroy();
  Step(2);
  EXPECT_TRUE(behind.IsDone());
  EXPECT_EQ(TakeErrors(), "DestroyedObjectError: the Host has been destroyed\n");
}

TEST_F(AsyncTest, WorkPostedFromManyThreadsRunsInEachThreadsOrder) {
  constexpr int Threads = 8;
  constexpr int Jobs = 2000;
  std::vector<int> next(Threads);
  int total = 0;
  std::vector<std::jthread> posters;
  for (int thread = 0; thread < Threads; ++thread) {
    posters.emplace_back([&, thread] {
      for (int job = 0; job < Jobs; ++job) {
        MainThread::Post([&, thread, job, postedAt = Time::Now()] {
          // The counters need no lock, since posted work runs on the main thread alone; each
          // thread's jobs must arrive as 0, 1, 2 and so on, however the threads interleave.
          EXPECT_EQ(next[thread]++, job);
          EXPECT_LE(postedAt, Time::Now());
          ++total;
        });
      }
    });
  }
  EXPECT_TRUE(StepUntil([&] { return total == Threads * Jobs; }));
}

}  // namespace
}  // namespace Testing
