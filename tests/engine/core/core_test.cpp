/*
 * Exercises an event that its own listeners change, a map that keeps insertion order, and text
 * helpers that work by character. The map is compared with a std::set after each of many random
 * steps.
 */
#include <random>
#include <set>

#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/core/text.h"
#include "tests/support/engine_fixture.h"

namespace Testing {
namespace {

TEST(EventTest, ListenersMayChangeOrDestroyTheEventThatCallsThem) {
  auto event = std::make_unique<Event<>>();
  std::string log;
  ListenerId second = 0;
  ListenerId first = 0;
  // The first call runs only "a" and "c": listeners added during a call wait for the next. That
  // next call logs "c" again, then destroys the event, so the listener after it must not run.
  first = event->Add([&] {
    event->Remove(first);
    event->Remove(second);
    event->Add([&] { event.reset(); });
    event->Add([&] { log += "never"; });
    log += "a";
  });
  second = event->Add([&] { log += "removed"; });
  event->Add([&] { log += "c"; });

  event->Invoke();
  EXPECT_EQ(log, "ac");
  event->Invoke();
  EXPECT_EQ(log, "acc");
}

TEST(OrderedMapTest, FindsEveryKeyThroughGrowthAndErasure) {
  OrderedMap<int, int> map;
  std::set<int> present;
  std::mt19937 random(1);
  for (int step = 0; step < 20'000; ++step) {
    // Only 500 keys over 20,000 steps make keys return after erasure many times.
    const int key = random() % 500;
    if (random() % 2) {
      map[key] = key;
      present.insert(key);
    } else {
      ASSERT_EQ(map.erase(key), present.erase(key) > 0);
    }
    ASSERT_EQ(map.size(), present.size());
  }
  for (const int key : present) EXPECT_EQ(*map.Find(key), key);
}

TEST(OrderedMapTest, KeepsAKeysFirstPlaceAlsoInACopy) {
  OrderedMap<std::string, int> map = {{"z", 1}, {"a", 2}, {"m", 3}};
  map["z"] = 4;
  map.erase("a");
  map["a"] = 5;
  const auto copy = std::exchange(map, {});
  using testing::Pair;
  EXPECT_THAT(copy, ElementsAre(Pair("z", 4), Pair("m", 3), Pair("a", 5)));
  EXPECT_EQ(*copy.Find("m"), 3);
}

TEST(TextTest, CountsAndCutsByCharacter) {
  // The stray byte \xff counts as one character, which makes four.
  EXPECT_EQ(CountCharacters("aé😀\xff"), 4);
  EXPECT_EQ(FirstCharacters("é😀b", 2), "é😀");
  EXPECT_EQ(ToValidUtf8("a\xc3"), "a\uFFFD");
  EXPECT_EQ(Trim("\u00a0 a b\t\n"), "a b");
  EXPECT_EQ(ToLower("ÉA"), "éa");
  EXPECT_EQ(ParseNumber<int>("+12"), 12);
  // The last text is one more than the largest int.
  for (const char* text : {"", "1 ", "+-1", "1.5", "2147483648"}) {
    EXPECT_EQ(ParseNumber<int>(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace Testing
