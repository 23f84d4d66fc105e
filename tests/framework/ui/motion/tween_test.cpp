/*
 * Runs Lua scripts that start tweens, move time on with pass, and compare positions, property
 * values and callback logs with figures worked out by hand. SetUp leaves T, V2, V3, thing, place
 * and slide as Lua globals for the scripts. A callback made by note adds its word to a log, and
 * notes() returns the log and empties it, so a comparison covers what happened since the previous
 * one. Errors and warnings that do not stop a script are read afterwards in C++ through TakeErrors
 * and TakeWarnings.
 */
#include "tests/support/motion_fixture.h"

namespace Testing {
namespace {

class TweenTest : public MotionTest {
 protected:
  void SetUp() override {
    MotionTest::SetUp();
    // These names are globals on purpose, as a local would end with this chunk. slide uses ease 1,
    // which is linear, so a test can work out x by proportion: from 0 to 10 in one second, x is 2
    // after 0.2 seconds.
    Lua(R"lua(
      T, V2, V3 = KQTweenFacade, Vector2.New, Vector3.New
      thing = SceneObject.New("Thing")
      place = thing.transform
      function slide(x, seconds) return T.TweenLocalMove(thing, V3(x, 0, 0), seconds):SetEase(1) end
    )lua");
  }
};

// Ease codes are laid out in threes, in, out and in-out, and 3 * family + form - 2 finds them: the
// first form of family 1 is code 2, the last of family 10 is 31. OutBounce is family 10, form 2,
// hence the 30 in the message expected for code 38.
TEST_F(TweenTest, EasesMatchTheirClosedForms) {
  // Samples run from 1/50 to 49/50 because some closed forms miss the ends: 2 ^ (10 * t - 10) is
  // about 0.001 at t = 0, while the tween has to give its end values exactly, which the second
  // loop checks for codes 0 to 37. The last tween sets no ease: x = 6 is 8 * 0.75, the value of 1
  // - (1 - t) ^ 2 at one half.
  Lua(R"lua(
    local sin, cos, pi, sqrt = math.sin, math.cos, math.pi, math.sqrt
    local function power(n)
      return {function(t) return t ^ n end, function(t) return 1 - (1 - t) ^ n end,
              function(t) return t < 0.5 and 2 ^ (n - 1) * t ^ n or 1 - (2 - 2 * t) ^ n / 2 end}
    end
    local function bounce(t)
      if t < 1 / 2.75 then return 7.5625 * t * t end
      if t < 2 / 2.75 then return 7.5625 * (t - 1.5 / 2.75) ^ 2 + 0.75 end
      if t < 2.5 / 2.75 then return 7.5625 * (t - 2.25 / 2.75) ^ 2 + 0.9375 end
      return 7.5625 * (t - 2.625 / 2.75) ^ 2 + 0.984375
    end
    local s, w = 1.70158, 1.70158 * 1.525
    local families = {
      {function(t) return 1 - cos(t * pi / 2) end, function(t) return sin(t * pi / 2) end,
       function(t) return (1 - cos(pi * t)) / 2 end},
      power(2), power(3), power(4), power(5),
      {function(t) return 2 ^ (10 * t - 10) end, function(t) return 1 - 2 ^ (-10 * t) end,
       function(t) return t < 0.5 and 2 ^ (20 * t - 11) or 1 - 2 ^ (9 - 20 * t) end},
      {function(t) return 1 - sqrt(1 - t * t) end, function(t) return sqrt(1 - (t - 1) ^ 2) end,
       function(t)
         return t < 0.5 and (1 - sqrt(1 - 4 * t * t)) / 2 or (1 + sqrt(1 - (2 - 2 * t) ^ 2)) / 2
       end},
      {function(t) return -2 ^ (10 * t - 10) * sin((10 * t - 10.75) * 2 * pi / 3) end,
       function(t) return 2 ^ (-10 * t) * sin((10 * t - 0.75) * 2 * pi / 3) + 1 end,
       function(t)
         local wave = sin((20 * t - 11.125) * 2 * pi / 4.5)
         return t < 0.5 and -2 ^ (20 * t - 11) * wave or 2 ^ (9 - 20 * t) * wave + 1
       end},
      {function(t) return (s + 1) * t ^ 3 - s * t * t end,
       function(t) return 1 + (s + 1) * (t - 1) ^ 3 + s * (t - 1) ^ 2 end,
       function(t)
         if t < 0.5 then return 2 * t * t * ((w + 1) * 2 * t - w) end
         return (2 * t - 2) ^ 2 * ((w + 1) * (2 * t - 2) + w) / 2 + 1
       end},
      {function(t) return 1 - bounce(1 - t) end, bounce,
       function(t) return t < 0.5 and (1 - bounce(1 - 2 * t)) / 2 or (1 + bounce(2 * t - 1)) / 2 end},
    }
    for family, forms in ipairs(families) do
      for form, f in ipairs(forms) do
        for i = 1, 49 do near(T.EasedValue(0, 1, i / 50, 3 * family + form - 2), f(i / 50), 1e-5) end
      end
    end
    for code = 0, 37 do
      equal(T.EasedValue(2, 6, 0, code), 2)
      equal(T.EasedValue(2, 6, 1, code), 6)
    end
    fails("OutBounce (30)", T.EasedValue, 0, 1, 0.5, 38)

    T.TweenLocalMove(thing, V3(8, 0, 0), 1)
    pass(0.5)
    at(place.localPosition, 6, 0)
  )lua");
}

// The start value is read when the delay is over, not when the tween is made. x is set to 2 during
// the delay of 0.5, so half a second into the motion it is 2 + 8 * 0.5 = 6. After 1.25 seconds of
// motion one loop is done and the second is a quarter through, giving 4.
TEST_F(TweenTest, DelayLoopsAndEvents) {
  // Loop types differ in where a loop begins. At 1.25 seconds, type 0 starts again from 0 and
  // shows 2.5, type 1 runs backwards and shows 7.5, and type 2 goes on from 10 and shows 12.5.
  // After three loops they rest at 10, 10 and 30. pass(5, 5) covers the remainder in one step of
  // five seconds, so the end must hold even when a step overshoots it.
  Lua(R"lua(
    local tween = slide(10, 1):SetDelay(0.5):SetLoops(2)
    for _, event in ipairs({"Start", "Play", "StepComplete", "Complete", "Kill"}) do
      equal(tween["On" .. event](tween, note(event)), tween)
    end
    pass(0.4)
    place.localPosition = V3(2, 0, 0)
    equal(notes(), "")
    pass(0.6)
    at(place.localPosition, 6, 0)
    pass(0.75)
    at(place.localPosition, 4, 0)
    equal(tween:CompletedLoops(), 1)
    pass(0.75)
    equal(notes(), "Start Play StepComplete StepComplete Complete Kill")
    assert(tween:IsComplete() and not tween:IsPlaying())
    equal(tween:Duration(true), 2)
    equal(tween:Duration(false), 1)

    for type, expected in pairs({[0] = {2.5, 10}, {7.5, 10}, {12.5, 30}}) do
      place.localPosition = V3(0, 0, 0)
      slide(10, 1):SetLoops(3, type)
      pass(1.25)
      at(place.localPosition, expected[1], 0)
      pass(5, 5)
      equal(place.localPosition.x, expected[2])
    end
  )lua");
}

// OnComplete replaces the callback set before, so "lost" is not heard, while AddOnComplete appends
// and ignores nil. Complete() jumps to the end silently and Complete(true) runs the callbacks, but
// not a second time on a finished tween. Rewind also pauses, which is why x stays 0 for the second
// that follows.
TEST_F(TweenTest, Controls) {
  // After Restart x = 1 fits a time scale still at 2 and a delay that runs again: 0.1 seconds
  // count as 0.2, and the delay takes 0.1 of them. A killed tween cannot be restarted, so
  // "unfinished" stays out of the log. From() swaps the ends, here 7 to 3, and the curve's two
  // seconds are fitted to the tween's one: half-way reads the key 0.25, giving 7 - 4 * 0.25 = 6.
  Lua(R"lua(
    local tween = slide(10, 1):SetAutoKill(false):SetDelay(0.1)
    tween:OnPause(note("pause")):OnPlay(note("play")):OnRewind(note("rewind"))
    tween:OnComplete(note("lost")):OnComplete(note("a")):AddOnComplete(note("b"))
    tween:AddOnComplete(nil):AddOnComplete(note("c"))
    pass(0.3)
    tween:Pause()
    pass(1)
    at(place.localPosition, 2, 0)
    tween:Play().timeScale = 2
    pass(0.1)
    at(place.localPosition, 4, 0)
    tween:Rewind()
    pass(1)
    at(place.localPosition, 0, 0)
    equal(notes(), "play pause play pause rewind")

    equal(tween:Complete():IsComplete(), true)
    equal(notes(), "")
    at(place.localPosition, 10, 0)
    tween:Restart()
    pass(0.1)
    at(place.localPosition, 1, 0)
    tween:Complete(true):Complete(true)
    equal(notes(), "rewind play a b c")

    slide(0, 1):OnComplete(note("unfinished")):Kill():Restart()
    slide(3, 1):OnComplete(note("done")):OnKill(note("killed")):Kill(true):Kill(true)
    pass(2)
    equal(notes(), "done killed")
    at(place.localPosition, 3, 0)

    local curve = AnimationCurve.New()
    curve:AddKey(0, 0) curve:AddKey(1, 0.25) curve:AddKey(2, 1)
    Tweener.New(slide(7, 1):GetTween()):SetCurve(curve):From()
    at(place.localPosition, 7, 0)
    pass(0.5)
    at(place.localPosition, 6, 0)
    pass(0.5)
    equal(place.localPosition.x, 3)
  )lua");
}

// Callbacks must come in timeline order with the values of their own moment, however coarse the
// step. With a step of 10 both rounds of 0.8 seconds fall into a single update, and the log must
// equal the one taken at 0.001.
TEST_F(TweenTest, ASequenceIsTheSameAtAnyStep) {
  // The inner sequence lasts 0.6 and sits at 0.1 to 0.7, so its steps end at 0.5 and 0.7. The
  // second slide moves from 0.5 to 0.8 after its own delay, so at 0.6 it has covered a third of
  // the way from 4 to 10, hence x=6.00. ScaleX adds 2 in each of its two loops, from 1 to 5, and
  // the second round starts from 1 again rather than from 5.
  Lua(R"lua(
    for _, step in ipairs({0.001, 1 / 60, 1, 10}) do
      place.localPosition, place.localScale = V3(0, 0, 0), V3(1, 1, 1)
      local function seen() note(("x=%.2f"):format(place.localPosition.x))() end
      local inner = Sequence.New():AppendCallback(note("in")):AppendInterval(0.2)
          :Append(T.TweenScaleX(thing, 3, 0.2):SetLoops(2, 2):OnStepComplete(note("step")))
          :OnComplete(note("out"))
      local sequence = Sequence.New()
          :Append(slide(4, 0.4):OnComplete(note("first")))
          :AppendCallback(seen)
          :Append(slide(10, 0.3):SetDelay(0.1):OnComplete(note("second")))
          :Insert(0.1, inner)
          :InsertCallback(0.6, seen)
          :InsertCallback(0, note("zero"))
          :SetLoops(2):OnStepComplete(note("|")):OnComplete(note("end"))
      near(sequence:Duration(false), 0.8)
      pass(10, step)
      equal(notes(), ("zero in first x=4.00 step x=6.00 step out second | "):rep(2) .. "end")
      equal(place.localPosition.x, 10)
      equal(place.localScale.x, 5)
    end
  )lua");
}

// A sequence with loop type 1 plays its second round backwards through both slides. "mid" is heard
// twice in three rounds because the backward round skips the callback. With auto-kill off, the
// finished sequence can still be rewound and completed.
TEST_F(TweenTest, SequencesGoBackAndCanBeStoppedFromWithin) {
  // In the loop over actions one step of a second spans both callbacks, at 0.1 and at 0.2. The
  // first one stops the sequence, so the update has to notice this before it goes on to the
  // second. The last tween restarts itself from its own completion, which must win over the
  // automatic kill until the third round.
  Lua(R"lua(
    local sequence = Sequence.New():Append(slide(4, 1)):AppendCallback(note("mid")):Append(slide(6, 1))
    sequence:SetLoops(3, 1):SetAutoKill(false)
    for _, expected in ipairs({2, 4, 5, 6, 5, 4, 2, 0, 2, 4, 5, 6, 6}) do
      pass(0.5, 0.5)
      at(place.localPosition, expected, 0)
    end
    equal(notes(), "mid mid")
    sequence:Rewind()
    at(place.localPosition, 0, 0)
    sequence:Complete():Kill()
    at(place.localPosition, 6, 0)
    equal(notes(), "")

    for _, action in ipairs({"Kill", "Pause", "Complete", "Rewind"}) do
      local stopped = Sequence.New():AppendInterval(0.1)
      stopped:AppendCallback(function() stopped[action](stopped) end)
          :AppendInterval(0.1):AppendCallback(note(action))
      pass(1, 1)
      equal(notes(), "")
    end

    local rounds, again = 0, T.NoneTo(0.1)
    again:OnComplete(function()
      rounds = rounds + 1
      if rounds < 3 then again:Restart() end
    end)
    pass(1)
    equal(rounds, 3)
  )lua");
}

// Zero, negative, NaN and tiny durations count as finished at the next update. Endless loops with
// a duration of zero or a huge time scale must not trap the update. Complete(true) leaves such
// tweens playing, and Kill(true) ends them without marking the sequence complete.
TEST_F(TweenTest, BadInputNeitherHangsNorCrashes) {
  // Sequence a may not hold itself, nor may b hold a once a holds b. The chain of 10000 nested
  // sequences tries deep nesting. In the last part the first callback kills a tween due at the
  // same moment, starts a thousand more while tweens are being updated, and then throws: "victim"
  // must stay silent and "next" must still run. twisted completes itself from within its own
  // update and is heard just once.
  Lua(R"lua(
    for _, seconds in ipairs({0, -1, 0 / 0, 1e-30}) do
      slide(5, seconds):SetDelay(seconds):OnComplete(note("done"))
      pass(0.01)
      equal(notes(), "done")
      equal(place.localPosition.x, 5)
    end
    for _, seconds in ipairs({0, 2e-5, 1 / 0}) do
      local part = T.NoneTo(seconds):SetLoops(-1)
      local single, sequence = T.NoneTo(seconds), Sequence.New():Append(part)
      for _, endless in ipairs({single, sequence}) do
        endless:SetLoops(-1, 1):Complete(true).timeScale = 1e30
      end
      pass(0.03)
      assert(single:IsPlaying() and sequence:IsPlaying())
      assert(not single:Kill(true):IsPlaying() and not sequence:Kill(true):IsComplete())
    end
    T.NoneTo(0.001):SetLoops(2 ^ 31 - 1):OnComplete(note("many")):Complete(true)
    equal(notes(), "many")

    local a, b = Sequence.New(), Sequence.New()
    a:Append(a):Append(b)
    b:Append(a)
    for _ = 1, 10000 do a = Sequence.New():Append(a) end

    local victim
    T.NoneTo(0.1):OnComplete(function()
      victim:Kill()
      for _ = 1, 1000 do T.NoneTo(0) end
      error("from a callback")
    end)
    victim = T.NoneTo(0.1):OnComplete(note("victim"))
    T.NoneTo(0.1):OnComplete(note("next"))
    local twisted = T.NoneTo(1)
    twisted:OnUpdate(function() twisted:Kill(true) end):OnComplete(note("twisted"))
    pass(0.2)
    equal(notes(), "twisted next")
  )lua");
  // The error thrown in the callback ends up in the log instead of leaving pass, which is why the
  // script above could go on.
  EXPECT_THAT(TakeErrors(), HasSubstr("from a callback"));
  // Refusing a sequence that would contain itself gives a warning, not an error, so the Append
  // calls return normally.
  EXPECT_THAT(TakeWarnings(), HasSubstr("cannot hold itself"));
}

// DoKill(thing, true) finishes the fade and the scale but leaves the bezier playing. The scale's
// callback starts another tween on the same object during the kill, and that one must not be
// carried to its end, or the scale would read 5 instead of 2.
TEST_F(TweenTest, TweensEndWithTheirObjects) {
  // The fade adds the CanvasGroup that thing lacks, whereas a missing UIRect or Renderer raises an
  // error naming the object. Destroying thing kills the paused tween too, and its callback already
  // sees IsPlaying() as false. The sequence outlives the slide it holds and reaches "goes on". The
  // do block ends the local paused, so the weak entry can show that a dead tween is collected
  // although its callback refers to it.
  Lua(R"lua(
    local curve = {V3(0, 0, 0), V3(1, 1, 0), V3(2, 0, 0)}
    local fade = T.TweenCanvasGroupFade(thing, 0, 1):OnComplete(note("fade"))
    T.TweenScale(thing, V3(2, 2, 2), 1):OnComplete(function() T.TweenScaleX(thing, 5, 1) end)
    local bezier = T.TweenBezier(thing, curve, 1):OnComplete(note("bezier"))
    T.DoKill(thing, true)
    equal(notes(), "fade")
    equal(thing:GetComponent(CanvasGroup).alpha, 0)
    at(thing.transform.localScale, 2, 2, 2)
    assert(bezier:IsPlaying())

    local weak = setmetatable({}, {__mode = "v"})
    do
      local paused = slide(1, 1):Pause()
      paused:OnKill(function() note(tostring(paused:IsPlaying()))() end)
      weak[1] = paused
    end
    Sequence.New():InsertCallback(0.1, function() thing:Destroy() end)
        :Append(slide(1, 1):OnComplete(note("slide"))):AppendCallback(note("goes on"))
    pass(2)
    equal(notes(), "false goes on")
    collectgarbage()
    equal(weak[1], nil)

    local bare = SceneObject.New("Bare")
    fails("'Bare' has no UIRect", T.TweenAnchorPosX, bare, 1, 1)
    fails("'Bare' has no Renderer", T.TweenMaterialFade, bare, "_Color", 1, 1)
  )lua");
}

// From 10 to 350 degrees, mode 0 takes the short way and passes 0, mode 1 takes the long way and
// passes 180, and modes 2 and 3 add the angles, giving 10 + 175 = 185. Cosines are compared
// because 0 and 360 are the same angle. Modes 2 and 3 differ in their axes: the first turns about
// the world's x axis, the second about the object's own.
TEST_F(TweenTest, RotationsPathsAndCurves) {
  // The path starts at the present position and keeps a constant speed, so half-way along 0 to 10
  // is 5, not the waypoint 3. The next one bends: at a quarter it lies above the straight line.
  // Bezier points are the squares of 1, 2, 3 and so on. Three give 0.25 * 1 + 0.5 * 4 + 0.25 * 9 =
  // 4.5, while one, two or seven points put the object at zero.
  Lua(R"lua(
    for mode, expected in pairs({[0] = 0, 180, 185, 185}) do
      place.localEulerAngles = V3(0, 0, 10)
      local tween = T.TweenRotate(thing, V3(0, 0, 350), mode, 1):SetEase(1)
      pass(0.5)
      near(math.cos(math.rad(place.localEulerAngles.z - expected)), 1, 1e-6)
      tween:Kill()
    end
    place.localEulerAngles = V3(0, 0, 10)
    T.TweenRotate(thing, V3(0, 0, 350), 1):SetEase(1)
    pass(0.5)
    near(math.cos(math.rad(place.localEulerAngles.z)), 1, 1e-6)
    T.DoKill(thing, false)
    for mode, expected in pairs({[2] = {0, 0, 1}, [3] = {0, 1, 0}}) do
      place.localEulerAngles = V3(0, 0, 90)
      T.TweenRotate(thing, V3(90, 0, 0), mode, 1):Complete()
      at(place:TransformPoint(V3(1, 0, 0)), unpack(expected))
    end

    T.TweenPath(thing, {V3(3, 0, 0), V3(10, 0, 0)}, 1):SetEase(1)
    pass(0.5)
    near(place.position.x, 5, 0.05)
    pass(0.5)
    T.TweenPath(thing, {V3(20, 10, 0), V3(30, 0, 0)}, 1):SetEase(1)
    pass(0.25)
    assert(place.position.y > place.position.x - 10 + 0.5)
    pass(0.25)
    at(place.position, 20, 10)
    pass(0.5)
    equal(place.position, V3(30, 0, 0))

    local points = {}
    for count, expected in ipairs({0, 0, 4.5, 7, 10, 13.5, 0}) do
      points[count] = V3(count * count, 0, 0)
      local tween = T.TweenLocalBezier(thing, points, 1):SetEase(1)
      pass(0.5)
      at(place.localPosition, expected, 0)
      tween:Kill()
    end
  )lua");
}

// A row holds the factory's suffix, its target, the component and property to read, the argument
// and, where it differs, the expected value. Order matters, as rows build on earlier ones:
// AnchorPosX expects y = 7 from AnchorPos3D, and Fade keeps the red set by Color.
TEST_F(TweenTest, EachFactoryReachesItsProperty) {
  // The width tween writes back the height it read when it was made: 8, left by the offsets -4 and
  // 4, replaces the 1 set later. Text tweens count visible characters and close open tags. At 0.26
  // one of four new characters is shown and 2.6, rounded to 3, of the ten old ones are gone.
  // ValueTo must work in doubles, since a float cannot hold 1e15 + 1.
  Lua(R"lua(
    local root = view[=[
      components: [Canvas: {}]
      children:
        - {name: Box, components: [Image: {}, LayoutElement: {}, Slider: {maxValue: 10}]}
        - {name: Label, components: [Text: {text: "0123456789"}]}
        - name: List
          components: [ScrollView: {content: !node List/Content}]
          children: [{name: Content, rect: {sizeDelta: [500, 500]}}]
    ]=]
    local box, list = root:Find("Box"), root:Find("List")
    local rect, image, scroll = box.transform, box:GetComponent(Image), list:GetComponent(ScrollView)
    for _, case in ipairs({
      {"Move", box, rect, "position", V3(1, 2, 3)},
      {"AnchorPos", box, rect, "anchoredPosition", V2(4, 5)},
      {"AnchorPos3D", box, rect, "anchoredPosition3D", V3(6, 7, 8)},
      {"AnchorPosX", box, rect, "anchoredPosition", 1, V2(1, 7)},
      {"AnchorPosY", box, rect, "anchoredPosition", 2, V2(1, 2)},
      {"AnchorBezier", box, rect, "anchoredPosition", {V3(), V3(), V3(9, 8, 0)}, V2(9, 8)},
      {"SizeDelta", box, rect, "sizeDelta", V3(10, 20, 30), V2(10, 20)},
      {"SizeDeltaY", box, rect, "sizeDelta", 40, V2(10, 40)},
      {"OffsetMin", box, rect, "offsetMin", V2(-2, -4)},
      {"OffsetMax", box, rect, "offsetMax", V2(2, 4)},
      {"ScaleY", box, rect, "localScale", 2, V3(1, 2, 1)},
      {"Color", box, image, "color", Color.New(1, 0, 0, 1)},
      {"Fade", box, image, "color", 0.5, Color.New(1, 0, 0, 0.5)},
      {"FillAmount", box, image, "fillAmount", 0.25},
    }) do
      T["Tween" .. case[1]](case[2], case[5], 1):Complete()
      equal(case[3][case[4]], case[6] or case[5])
    end
    T.TweenPreferredSize(box, V2(3.4, 5.6), 1, true):Complete()
    equal(box:GetComponent(LayoutElement).preferredHeight, 6)
    T.TweenSlider(box, 2.5, 1, false):Complete()
    equal(box:GetComponent(Slider).value, 2.5)
    T.TweenNormalizedPos(list, V2(0.25, 0.75), 1, false):Complete()
    T.TweenHorizontalNormalizedPos(list, 0.5, 1, false):Complete()
    at(scroll.normalizedPosition, 0.5, 0.75)
    T.TweenVerticalNormalizedPos(list, 0.2, 1, true):Complete()
    at(scroll.normalizedPosition, 0.5, 0)

    local width = T.TweenSizeDeltaX(box, 50, 1)
    rect.sizeDelta = V2(1, 1)
    width:Complete()
    at(rect.sizeDelta, 50, 8)

    local label = root:Find("Label")
    T.TweenText(label, "é<b>b<i>c</i></b>d", 1):SetEase(1)
    for _, expected in ipairs({"é3456789", "é<b>b</b>56789", "é<b>b<i>c</i></b>89"}) do
      pass(0.26, 0.26)
      equal(label:GetComponent(Text).text, expected)
    end

    local value
    T.ValueTo(function(v) value = v end, 1e15, 1e15 + 2, 1):SetEase(1)
    local materials = {Material.New("a"), Material.New("b")}
    thing:AddComponent(MeshRenderer).sharedMaterials = materials
    equal(T.TweenMaterialFade(thing, "_Glow", 0, 0.5):Duration(true), 0.5)
    pass(0.5)
    equal(value, 1e15 + 1)
    equal(materials[2]:GetColor("_Glow"), Color.New(1, 1, 1, 0))
  )lua");
}

// The position is the target multiplied by the curves, not a blend from the start. At 0.25, x is
// 10 * 0.3 = 3, y is 32 * 0.15625 = 5 on the smooth curve, and z is 0 as its curve has no keys. A
// second To replaces the first.
TEST_F(TweenTest, NormalizedTweener) {
  // By adds the present position to its argument, so By(0) from x = 12 ends at 12 * 1.2 = 14.4.
  // The OnComplete callback is used up by a completion, whereas the one from OnCompleteCS stays,
  // which explains the lone "action" at the end of the log. Kill(false) is silent and keeps the
  // callback for the next motion.
  Lua(R"lua(
    local object = view[=[
      components:
        - NormalizedTweener:
            _tweenType: LocalPostion
            _curveX: {keys: [[0, 0], [1, 1.2]]}
            _curveY: {keys: [[0, 0, 0], [1, 1, 0]]}
            _curveZ: {keys: []}
    ]=]
    local tweener, place = object:GetComponent(NormalizedTweener), object.transform
    tweener:OnCompleteCS(note("action"))
    tweener:OnComplete(function()
      note("first")()
      tweener:OnComplete(note("second"))
      tweener:By(V3(0, 0, 0), 1, 0.5)
    end)
    tweener:To(V3(99, 99, 0), 1, 0)
    tweener:To(V3(10, 32, 5), 1, 0)
    pass(0.25)
    at(place.localPosition, 3, 5, 0)
    pass(1)
    at(place.localPosition, 12, 32, 0)
    equal(notes(), "action first")
    tweener:Kill(true)
    at(place.localPosition, 14.4, 32, 0)
    tweener:To(V3(), 0, 0)
    pass(2)
    equal(notes(), "action second action")

    tweener:To(V3(), 1, 0)
    object:Destroy()
    pass(2)
    equal(notes(), "")

    -- Without a rect the anchored position stays zero; a rotation turns the object's own angles.
    for type, moved in pairs({AnchoredPos = V3(), Rotation = V3(0, 0, 30)}) do
      local other = view(([=[
        components:
          - NormalizedTweener:
              _tweenType: %s
              _curveX: {keys: [[0, 0], [1, 1]]}
              _curveY: {keys: [[0, 0], [1, 1]]}
              _curveZ: {keys: [[0, 0], [1, 1]]}
      ]=]):format(type))
      other.transform.localPosition = V3(1, 2, 3)
      local each = other:GetComponent(NormalizedTweener)
      each:OnComplete(note(type))
      each:To(V3(0, 0, 30), 1, 0)
      each:Kill(false)
      pass(2)
      equal(notes(), "")
      each:To(V3(0, 0, 30), 1, 0)
      pass(2)
      at(other.transform.localEulerAngles, moved.x, moved.y, moved.z)
      at(other.transform.localPosition, 1, 2, 3)
      equal(notes(), type)
    end
  )lua");
}

// A curve that is absent, unlike one without keys, stops the object from moving, but the motion
// still runs its time and calls "done".
TEST_F(TweenTest, AMissingCurveIsReportedOnceAMotion) {
  // tweener is a global here because the second script below uses it again.
  Lua(R"lua(
    local object = view[=[
      components:
        - NormalizedTweener:
            _tweenType: LocalPostion
            _curveX: {keys: [[0, 0], [1, 1]]}
            _curveY: {keys: [[0, 0], [1, 1]]}
    ]=]
    tweener = object:GetComponent(NormalizedTweener)
    tweener:OnComplete(note("done"))
    tweener:To(V3(10, 10, 10), 1, 0)
    pass(2)
    at(object.transform.localPosition, 0, 0, 0)
    equal(notes(), "done")
  )lua");
  const std::string once = TakeErrors();
  // An error takes one line, so a single line break shows that the frames of the motion did not
  // repeat the report.
  EXPECT_EQ(std::ranges::count(once, '\n'), 1) << once;
  EXPECT_THAT(once, HasSubstr("AnimationCurve"));

  // A new motion reports the missing curve afresh, with the same text.
  Lua("tweener:To(V3(10, 10, 10), 1, 0) pass(2)");
  EXPECT_EQ(TakeErrors(), once);
}

// Three points give x = 4 and y = 0.5 * 8 = 4 half-way. To with two points returns nil instead of
// throwing and starts no new motion: the first still ends on time, while a fresh one of a second
// would not be done after 0.5.
TEST_F(TweenTest, BezierTweenerAndAuthoringAids) {
  Lua(R"lua(
    local tweener = thing:AddComponent(BezierTweener)
    tweener.tweenType = 2
    tweener:OnComplete(note("done"))
    equal(tweener:To({V3(0, 0, 0), V3(4, 8, 0), V3(8, 0, 0)}, 1, 0), nil)
    pass(0.5)
    at(place.localPosition, 4, 4)
    local points = tweener.points
    tweener:SetPoints({V3(), V3()})
    equal(tweener:To(1, 0), nil)
    tweener.points = points
    pass(0.5)
    equal(notes(), "done")

    local root = view[=[
      components: [NormalizedTweenerController: {play: true, timeScale: 0.5}]
      children:
        - name: Dot
          rect: {}
          components:
            - NormalizedTweenerEditor:
                curveX: {keys: [[0, 0], [1, 1]]}
                curveY: {keys: [[0, 1]]}
                endValue: [10, 20]
    ]=]
    pass(0.5)
    equal(Time.timeScale, 0.5)
    near(root:Find("Dot").transform.anchoredPosition.x, 5, 0.3)
  )lua");
  // The text is matched literally, wording included, so a change to the message has to be made
  // here as well.
  EXPECT_THAT(TakeErrors(), HasSubstr("it's length must be in the range [3, 6]"));
}

}  // namespace
}  // namespace Testing
