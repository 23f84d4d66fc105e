/*
 * Checks how C++ classes, functions and values reach Lua and come back. DeclareCards registers two
 * classes, an enum and the Echo functions, and the tests run scripts against them that compare
 * results or expect an error with a given text. Many Echo functions return their argument
 * unchanged, so a value passes through both conversions in one call. The awaiting test runs its
 * script through Play, since what it waits for ends on another thread or in a later frame.
 */
#include <map>

#include "engine/reflect/module.h"
#include "engine/script/lua_awaitable.h"
#include "tests/support/script_fixture.h"

namespace Testing {
namespace {

// Has no member for 0 or 3; assigning 3 from a script is refused with a list of the names and
// their numbers.
enum class Suit { Hearts = 1, Spades = 2 };

struct Card : Object {
  explicit Card(int rank) : rank(rank) {}
  virtual std::string Title() const { return "card"; }
  void Add(int amount) { rank += amount; }

  int rank;
  Suit suit = Suit::Hearts;
  // Holds a Lua function or a C++ one, and is empty until a script sets it.
  std::function<int(int)> rule;
  static inline int s_dealt = 0;
};

// Overrides Title, so reading title, which is declared on Card alone, shows whether the call is
// virtual.
struct Joker : Card {
  Joker() : Card(0) {}
  std::string Title() const override { return "joker"; }
};

// The type argument picks the conversion under test: the argument is read from Lua as T and the
// result is written back from T.
template <class T>
T Same(T value) {
  return value;
}

Task<int> DoubleOnWorker(int value) {
  co_await ToThreadPool();
  // Raised after the switch to the pool, so the error has to travel with the task to the script
  // that awaits it.
  if (value < 0) Raise(ErrorKind::Argument, "negative");
  co_return value * 2;
}

// Counts only after a frame has passed, so a script sees the new count only if it really waited.
Routine DealSlowly() {
  co_await NextFrame();
  ++Card::s_dealt;
}

void DeclareCards(Module& module) {
  module.Enum<Suit>("Suit").Value("Hearts", Suit::Hearts).Value("Spades", Suit::Spades);
  module.Class<Card>("Card")
      .Constructor<int>()
      .Property<&Card::rank>("rank")
      .Property<&Card::suit>("suit")
      .Property<&Card::rule>("rule")
      .Property<&Card::Title>("title")
      .Method<&Card::Add>("Add")
      .Method("Apply", [](Card& card) { return card.rule(card.rank); })
      .Method<&Card::Destroy>("Destroy")
      .StaticProperty<&Card::s_dealt>("dealt");
  // Naming Card as the base is what gives a Joker rank, Add and title.
  module.Class<Joker, Card>("Joker").Constructor<>();
  // Adds to a class that is already declared; the tests call IsHigh on a Joker, so the addition is
  // inherited as well.
  module.Extend<Card>().Method("IsHigh", [](const Card& card) { return card.rank > 10; });

  module.Namespace("Echo")
      .Method<&Same<Ref<Card>>>("Card")
      .Method<&Same<std::int64_t>>("Int64")
      .Method<&Same<ByteArray>>("Bytes")
      .Method<&Same<std::vector<Vector2>>>("Points")
      .Method<&Same<std::map<std::string, int>>>("Map")
      .Method<&Same<Color>>("Color")
      .Method<&Same<LuaValue>>("Any")
      .Method<&DoubleOnWorker>("DoubleOnWorker")
      .Method<&DealSlowly>("DealSlowly")
      .Method("Kind", [](int) { return "int"; })
      .Method("Kind", [](double) { return "double"; })
      .Method("Kind", [](std::string) { return "string"; })
      .Method("Kind", [](Vector2) { return "Vector2"; })
      .Method("Kind", [](Vector3) { return "Vector3"; })
      .Method("Kind", [](Card&, std::optional<bool>) { return "card"; })
      .Method("Split",
              [](int n, std::optional<int> by) {
                // A pair arrives in Lua as two results: 47 gives 4 and 7 with the default of 10,
                // and 23 and 1 when divided by 2.
                return std::pair(n / by.value_or(10), n % by.value_or(10));
              })
      .Method("Count", [](std::string, Variadic<LuaValue> rest) { return rest.size(); })
      .Method("Adder", [](int n) { return std::function([n](int m) { return n + m; }); })
      .Method("Throw", [] { throw std::runtime_error("plain failure"); });
}

class BindingTest : public ScriptTest {
 protected:
  BindingTest() { Modules::Load("cards", &DeclareCards); }
};

// The rank goes from 9 to 11, just above the limit of IsHigh. rawequal demands the very same Lua
// value for the same object, not merely an equal one, and an enum reads back as its number.
TEST_F(BindingTest, MembersAreInheritedAndAnObjectIsOneValue) {
  Lua(R"(
    local joker = Joker.New()
    joker.rank = 9
    joker:Add(2)
    equal(joker.rank, 11)
    equal(joker.title, "joker")
    equal(joker:IsHigh(), true)
    assert(rawequal(Echo.Card(joker), joker))
    equal(Echo.Card(nil), nil)
    joker.suit = Suit.Spades
    equal(joker.suit, 2)
    equal(Card.dealt, 0)
  )");
}

// The largest int64 has no exact double, so it must stay a 64-bit integer all the way. Bytes keep
// an embedded zero, a numeric map key turns into text, and a colour without alpha gets 1. The
// vector sum is (2, 4, 6) less (0.5, 0.5, 0.5).
TEST_F(BindingTest, ValuesCrossBothWays) {
  Lua(R"(
    equal(Echo.Int64(9223372036854775807LL), 9223372036854775807LL)
    equal(tostring(Echo.Int64(-5)), "-5LL")
    equal(Card.New(3LL).rank, 3)
    local bytes = Echo.Bytes("a\0b")
    equal(#bytes, 3)
    equal(tostring(Echo.Bytes(bytes)), "a\0b")
    equal(#ByteArray.New(""), 0)
    equal(Echo.Points({Vector2.New(1, 2), {x = 3, y = 4}})[2], Vector2.New(3, 4))
    equal(Echo.Map({a = 1, [2] = 3})["2"], 3)
    equal(Echo.Color({r = 1, g = 0, b = 0}), Color.New(1, 0, 0, 1))
    equal(Echo.Color(Color32.New(255, 0, 0)), Color.New(1, 0, 0, 1))
    equal(2 * Vector3.New(1, 2, 3) - Vector3.New(1, 1, 1) / 2, Vector3.New(1.5, 3.5, 5.5))
    local table = {}
    for _, value in ipairs({true, 1.5, 7LL, "s", table, print, Rect.New(1, 2, 3, 4)}) do
      equal(Echo.Any(value), value)
    end
  )");
}

// A whole number prefers int over double, and the text "1" stays a string. Trailing nils count as
// variadic arguments, so three follow "x" in the last call.
TEST_F(BindingTest, OverloadsOptionalsVariadicsAndOutValues) {
  Lua(R"lua(
    equal(Echo.Kind(1), "int")
    equal(Echo.Kind(1.5), "double")
    equal(Echo.Kind("1"), "string")
    equal(Echo.Kind(Vector2.New()), "Vector2")
    equal(Echo.Kind(Vector3.New()), "Vector3")
    equal(Echo.Kind(Joker.New()), "card")
    fails("Echo.Kind: no overload takes (boolean, Joker)", Echo.Kind, true, Joker.New())
    equal(table.concat({Echo.Split(47)}, " "), "4 7")
    equal(table.concat({Echo.Split(47, 2)}, " "), "23 1")
    equal(Echo.Count("x"), 0)
    equal(Echo.Count("x", 1, nil, nil), 3)
  )lua");
}

TEST_F(BindingTest, MistakesNameTheClassAndTheMember) {
  Lua(R"lua(
    local card = Card.New(1)
    fails("test:3: Card.Add: bad argument #2 (number expected, got table)", function() card:Add({}) end)
    fails("Card.Add: bad argument #1 (Card expected, got userdata)", card.Add, io.stdout, 1)
    fails("Card expected, got ByteArray", card.Add, ByteArray.New(("x"):rep(24)), 1)
    fails("number from -2147483648 to 2147483647", card.Add, card, 0 / 0)
    fails("Card.Add: wrong argument count", card.Add, card, 1, 2)
    fails("Hearts (1), Spades (2)", function() card.suit = 3 end)
    fails("Card has no member 'colour'", function() return card.colour end)
    fails("Card has no member 'colour'", function() card.colour = 1 end)
    fails("Card.title cannot be written", function() card.title = "" end)
    fails("Card.dealt cannot be written", function() Card.dealt = 1 end)
    fails("Card has no member 'Old'", function() Card.Old() end)
    fails("it has Hearts, Spades", function() return Suit.Clubs end)
    fails("Echo.Throw: plain failure", Echo.Throw)
  )lua");
}

TEST_F(BindingTest, ADestroyedObjectIsAnErrorBeforeAndAfterTheFrameEnds) {
  const char* check = R"lua(
    equal(IsAlive(card), false)
    fails("Card.rank: bad argument #1 (Card expected, got destroyed Card)",
          function() return card.rank end)
    equal(Echo.Card(card), nil)
  )lua";
  // The card is a global because the checks run as separate chunks, where a local would be gone.
  Lua("card = Card.New(1) equal(IsAlive(card), true) card:Destroy()");
  Lua(check);
  // The same checks must hold both while the frame of the destruction is still open and after it.
  Step();
  Lua(check);
}

// The rule captures the card and the card holds the rule, a cycle that passes through C++. The
// weak table watches a table captured by the same function, and so shows when that function is let
// go.
TEST_F(BindingTest, ADestroyedObjectLeavesNoCycleThroughItsCallback) {
  Lua(R"(
    watch = setmetatable({}, {__mode = "v"})
    local card, captured = Card.New(1), {}
    watch[1] = captured
    card.rule = function() return card and #captured end
    card:Destroy()
  )");
  Step();
  Lua("collectgarbage() equal(watch[1], nil)");
}

// A Lua function comes back from the property as the same function, not as a wrapper. With a rank
// of 4, square gives 16 and the C++ adder gives 7. An error inside a rule passes through Apply to
// the caller, and endless recursion through C++ ends as an ordinary error.
TEST_F(BindingTest, DelegatesGoBothWays) {
  Lua(R"(
    local card = Card.New(4)
    local function square(n) return n * n end
    card.rule = square
    equal(card:Apply(), 16)
    equal(card.rule, square)
    card.rule = Echo.Adder(3)
    equal(card:Apply(), 7)
    card.rule = function() error("bad rule") end
    fails("bad rule", card.Apply, card)
    card.rule = function() return card:Apply() end
    fails("stack overflow", card.Apply, card)
    card.rule = nil
    equal(card.rule, nil)
  )");
}

// Await returns the task's result or raises its error, and the last routine shows that arguments
// given to Start reach the function.
TEST_F(BindingTest, ScriptsAwaitTasksAndRoutines) {
  Play(R"(
    equal(Routine.Await(Echo.DoubleOnWorker(21)), 42)
    fails("negative", Routine.Await, Echo.DoubleOnWorker(-1))
    Routine.Await(Echo.DealSlowly())
    equal(Card.dealt, 1)
    local done = false
    Routine.Await(Routine.Start(function(seconds) Routine.Wait(seconds) done = true end, 0.1))
    assert(done)
    fails("task or routine expected", Routine.Await, {})
  )");
}

}  // namespace
}  // namespace Testing
