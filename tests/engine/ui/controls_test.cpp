/*
 * Drives the UI controls and finger gestures with simulated touches, keys and wheel turns, then
 * checks which events they raise and where things come to rest. Most of the work is in Lua chunks
 * that build a view, attach listeners made by note, act on the view and compare the joined log
 * from heard. Expected positions rest on a screen 1080 wide and 2340 high, with y growing upwards.
 */
#include "engine/input/fingers.h"
#include "engine/ui/events/pointer_event.h"
#include "tests/support/screen_support.h"

namespace Testing {
namespace {

class ControlsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // All listeners made by note append to one log, and heard empties it as it reads, so each
    // check sees just the events since the last one. Only nil is left out of an entry: false is
    // logged as "=false". The list helper gives each row a button that logs its number from the
    // top.
    Lua(R"lua(
      V = Vector2.New
      local log = {}
      function note(name)
        return function(value) log[#log + 1] = name .. (value == nil and "" or "=" .. tostring(value)) end
      end
      function heard()
        local text = table.concat(log, " ")
        log = {}
        return text
      end
      function list(rows)
        local root = view [[
          components: [Canvas: {}]
          children:
            - name: List
              rect: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
              components:
                - Image: {color: [0.1, 0.1, 0.2, 1]}
                - Clip: {}
                - ScrollView: {content: !node List/Content, horizontal: false}
              children:
                - name: Content
                  rect: {anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], sizeDelta: [0, 0]}
                  components:
                    - VerticalLayoutGroup: {spacing: 0}
                    - SizeFitter: {vertical: true}
        ]]
        local scroll = root:Find("List"):GetComponent(ScrollView)
        for i = 1, rows do
          local row = view "components: [Image: {}, Button: {}]"
          row.transform:SetParent(scroll.content, false)
          row:GetComponent(Button).onClick:AddListener(note("row" .. i))
        end
        return scroll
      end
    )lua");
  }
};

TEST_F(ControlsTest, AClickGoesToTheFrontmostTargetThatNothingShutsOff) {
  // Face is what the touch hits, and the click climbs to the button on its parent, Front. A group
  // that is not interactable still blocks, so nobody hears the tap; one that does not block rays
  // lets it through to Back. A nested canvas takes Front out of reach until it has a raycaster of
  // its own. The last listener destroys the view in the middle of its own event, and its error
  // must end up in TakeErrors.
  Lua(R"lua(
    local root = view [[
      components: [Canvas: {}]
      children:
        - {name: Back, components: [Image: {}, Button: {}]}
        - name: Front
          components: [Button: {}, CanvasGroup: {}]
          children: [{name: Face, components: [Image: {}]}]
    ]]
    local front, at = root:Find("Front"), centre(root)
    local button, group = front:GetComponent(Button), front:GetComponent(CanvasGroup)
    root:Find("Back"):GetComponent(Button).onClick:AddListener(note "back")
    local listener = note "front"
    button.onClick:AddListener(listener)
    local function clicks(expected) tap(at) equal(heard(), expected) end

    clicks "front"
    press(at) release(V(0, 0)) equal(heard(), "")
    group.interactable = false clicks "" group.interactable = true
    group.blocksRaycasts = false clicks "back" group.blocksRaycasts = true
    front.transform.localScale = Vector3.New(0, 0, 0) clicks "back"
    front.transform.localScale = Vector3.New(1, 1, 1)
    front:AddComponent(Canvas).overrideSorting = true clicks "back"
    front:AddComponent(UIRaycaster) clicks "front"
    button.onClick:RemoveListener(listener) clicks ""
    button.onClick:AddListener(function() root:Destroy() error("from the listener") end)
    clicks ""
  )lua");
  EXPECT_THAT(TakeErrors(), HasSubstr("from the listener"));
}

class RightHalfOnly : public Behaviour, public IRaycastFilter {
  // Accepts only points right of the middle of the 1080-wide screen.
  bool IsRaycastLocationValid(Vector2 point, Ref<Camera>) override { return point.x > 540; }
};

TEST_F(ControlsTest, ATriggerHearsThePointerWhereNoFilterLetsItThrough) {
  const auto root = ShowView("{components: [Canvas: {}, Image: {}, EventTrigger: {}]}");
  root->AddComponent<RightHalfOnly>();
  state->Globals().Set("root", root);
  // The finger goes down at 600, slides into the filtered half and is lifted at 700. Leaving in
  // between costs an Exit and a second Enter but not the click, and lifting the finger ends with
  // an Exit.
  Lua(R"lua(
    for _, name in ipairs {"Enter", "Exit", "Down", "Up", "Click"} do
      local event = root:GetComponent(EventTrigger):GetEvent(EventTriggerType["Pointer" .. name])
      event:AddListener(function(pointer) note(name)(pointer.position.x) end)
    end
    tap(V(100, 100)) equal(heard(), "")
    press(V(600, 100)) moveTo(V(100, 100)) release(V(700, 100))
    equal(heard(), "Enter=600 Down=600 Exit=100 Enter=700 Up=700 Click=700 Exit=700")
  )lua");
}

TEST_F(ControlsTest, AListIsDraggedGlidesAndSpringsBack) {
  // Rows are 100 high, so y = 2200 lies in row 2, which spans 2140 to 2240. Holding still for 60
  // steps before release kills the glide, and the offset stays at 300; the quick drag adds 300 and
  // glides on. The end lies at 10000 - 2340 = 7660. Pulling 400 past it moves the content by less
  // than 400, yet going back to 900 gives exactly 7660 - 100, because the drag counts from where
  // the press began. Clamped content does not pass the end at all.
  Lua(R"lua(
    local scroll = list(100)
    local function offset() return scroll.content.anchoredPosition.y end
    step()
    equal(scroll.verticalNormalizedPosition, 1)
    tap(V(500, 2200)) equal(heard(), "row2")

    press(V(500, 1000)) moveTo(V(600, 1300)) step(60) release(V(600, 1300)) step(5)
    near(offset(), 300) equal(scroll.content.anchoredPosition.x, 0) equal(heard(), "")
    drag(V(500, 1000), V(500, 1300)) step(300)
    assert(offset() > 1200 and offset() < 1800, offset())
    equal(scroll.velocity, V(0, 0))

    local uneven = list(7)
    uneven.content:GetComponent(VerticalLayoutGroup).spacing = 1234.567
    for _, position in ipairs {0, 1} do
      uneven.verticalNormalizedPosition = 0.37
      uneven.verticalNormalizedPosition = position
      equal(uneven.verticalNormalizedPosition, position)
    end
    uneven.sceneObject:Destroy()

    scroll.verticalNormalizedPosition = 0
    near(offset(), 10000 - 2340)
    press(V(500, 1000)) moveTo(V(500, 1400))
    assert(offset() > 7700 and offset() < 7960, offset())
    moveTo(V(500, 900)) near(offset(), 7560, 0.01)
    moveTo(V(500, 1400)) release(V(500, 1400)) step(120)
    near(offset(), 7660, 0.01)

    scroll.movementType = MovementType.Clamped
    scroll.onValueChanged:AddListener(function(position) note "moved"(position.y > 0) end)
    drag(V(500, 1000), V(500, 1400)) near(offset(), 7660, 0.01) heard()
    turnWheel(V(500, 1000), 2) step(5)
    near(offset(), 7460, 0.01) equal(heard(), "moved=true")
  )lua");
}

TEST_F(ControlsTest, APagerComesToRestOnAPage) {
  // Moving 300 is less than half a page, so after a long hold the pager returns to B without a
  // page event. A quick flick of only 150 does turn the page. GoToScreen(9) is out of range and
  // leaves no event, and removing the current last page reports the new page without start or end.
  Lua(R"lua(
    local root = view [[
      components:
        - Canvas: {}
        - Image: {}
        - ScrollView: {content: !node Pages}
        - ScrollSnap: {startingScreen: 1, maskArea: !node .}
      children: [{name: Pages, children: [name: A, name: B, name: C, name: D]}]
    ]]
    local snap = root:GetComponent(ScrollSnap)
    snap.onSelectionChangeStart:AddListener(note "start")
    snap.onSelectionPageChanged:AddListener(note "page")
    snap.onSelectionChangeEnd:AddListener(note "end")
    local function rests(name, events)
      step(120)
      near(centre(root:Find("Pages/" .. name)).x, 540) equal(heard(), events)
    end
    rests("B", "")
    assert(root:Find("Pages/C").activeSelf and not root:Find("Pages/D").activeSelf)
    press(V(800, 500)) moveTo(V(500, 500)) step(60) release(V(500, 500)) rests("B", "start end=1")
    drag(V(800, 500), V(650, 500)) rests("C", "start page=2 end=2")
    snap:GoToScreen(9) snap:GoToScreen(0) rests("A", "start page=0 end=0")
    drag(V(100, 500), V(900, 500)) rests("A", "start end=0")
    snap:GoToScreen(3) rests("D", "start page=3 end=3")
    root:Find("Pages/D"):Destroy() snap:Refresh() rests("C", "page=2")
  )lua");
}

TEST_F(ControlsTest, TogglesSlidersAndDropdownsReportEachChangeOnce) {
  // Setting a value it already has raises nothing, hence one Toggle entry for the tap and the
  // assignment. On the slider, 1000 wide, +210 is 710 / 1000 of 10, rounded to 7, and +290 rounds
  // to 8; 99 is cut to 10. The tap that closes the open dropdown must not reach the toggle beneath
  // it. The final listener flips the toggle at each change, which would recurse without end if no
  // error broke it off.
  Lua(R"lua(
    local root = view [[
      components: [Canvas: {}]
      children:
        - name: Toggle
          rect: {anchoredPosition: [0, 600]}
          components: [Image: {color: [0, 0, 1]}, Toggle: {isOn: true, graphic: !node Toggle/Mark}]
          children: [{name: Mark, rect: {sizeDelta: [50, 50]}, components: [Image: {}]}]
        - name: Slider
          rect: {anchoredPosition: [0, 300], sizeDelta: [1000, 50]}
          components:
            - Image: {}
            - Slider: {maxValue: 10, value: 4, wholeNumbers: true, fillRect: !node Slider/Fill}
          children: [{name: Fill, rect: {sizeDelta: [0, 0]}, components: [Image: {color: [1, 0, 0]}]}]
        - name: Dropdown
          rect: {sizeDelta: [400, 100]}
          components:
            - Text: {alignment: MiddleCenter}
            - Dropdown: {options: [a, b, c], value: 1, captionText: !node Dropdown}
    ]]
    local function control(name)
      local found = root:Find(name):GetComponent(_G[name])
      found.onValueChanged:AddListener(note(name))
      return found, centre(root:Find(name))
    end
    local toggle, at = control "Toggle"
    tap(at) toggle.isOn = false
    equal(heard(), "Toggle=false") shows(screenshot(), at.x, at.y, 0, 0, 255)

    local slider, at = control "Slider"
    equal(slider.fillRect.rect.width, 400)
    drag(at + V(210, 0), at + V(290, 300)) slider.value = 99
    equal(heard(), "Slider=7 Slider=8 Slider=10")

    local dropdown, at = control "Dropdown"
    equal(dropdown.captionText.text, "b")
    tap(at) screenshot() tap(at - V(0, 300))
    equal(heard(), "Dropdown=2") equal(dropdown.captionText.text, "c")
    tap(at) tap(centre(toggle.sceneObject))
    equal(heard(), "") equal(dropdown.isExpanded, false)

    toggle.onValueChanged:AddListener(function(on) toggle.isOn = not on end)
    fails("keeps raising itself", function() toggle.isOn = true end)
  )lua");
}

TEST_F(ControlsTest, AFieldIsEditedThroughTheKeyboard) {
  // Text typed before the field has focus is dropped. Backspace removes é as one character though
  // it takes two bytes, and Escape brings back the text from before the edit, raising both events.
  // Later, 4 characters are present, so 26 of the 40 digits fit the limit of 30 and the text ends
  // in 2345; the label shows just the tail that fits its width. Destroying the field while it is
  // edited raises no end event.
  Lua(R"lua(
    local root = view [[
      components: [Canvas: {}]
      children:
        - name: Field
          rect: {sizeDelta: [200, 50]}
          components: [Text: {}, InputField: {textComponent: !node Field, characterLimit: 30}]
    ]]
    local field, at = root:Find("Field"):GetComponent(InputField), centre(root)
    field.onValueChanged:AddListener(note "text")
    field.onEndEdit:AddListener(note "end")
    typeText "lost"
    tap(at) typeText "aéc" hit "Left" hit "Backspace" typeText "<b>" hit "Delete" hit "Return"
    equal(heard(), "text=aéc text=ac text=a<b>c text=a<b> end=a<b>")
    equal(field.wasCanceled, false)
    tap(at) typeText "x" hit "Escape"
    equal(heard(), "text=a<b>x text=a<b> end=a<b>")
    equal(field.wasCanceled, true)

    tap(at) typeText(("0123456789"):rep(4))
    equal(#field.text, 30)
    assert(field.textComponent.preferredWidth <= 200 and field.textComponent.text:find("2345$"))
    heard() tap(V(0, 0))
    equal(heard(), "end=" .. field.text) equal(field.isFocused, false)

    field.inputType, field.keyboardType, field.text = InputType.Password, KeyboardType.NumberPad, ""
    tap(at) typeText "1a2"
    equal(field.text, "12") equal(field.textComponent.text, "**")
    heard() root:Destroy() equal(heard(), "")
  )lua");
}

TEST_F(ControlsTest, FingersTapSwipeAndPinch) {
  std::string heard;
  Fingers::Tap().Add(
      [&](Finger& finger) { heard += fmt::format("tap {};", finger.screenPosition.x); });
  Fingers::Swipe().Add(
      [&](Finger& finger) { heard += fmt::format("swipe {};", finger.SwipeScreenDelta().x); });
  Person::Tap({50, 50});
  Person::Drag({500, 50}, {200, 50});
  // The same path at a slower pace counts as neither swipe nor tap, so it adds nothing to heard.
  Person::Drag({500, 50}, {200, 50}, 60);
  EXPECT_EQ(heard, "tap 50;swipe -300;");

  Person::Press({100, 100}, 0);
  Person::Press({200, 100}, 1);
  Person::MoveTo({300, 100}, 1);
  // The ratio is the old distance over the new one: 100 / 200 = 0.5. It covers a single frame, so
  // after a Step without movement it is 1 again.
  EXPECT_FLOAT_EQ(Fingers::PinchRatio(Fingers::Current()), 0.5f);
  EXPECT_TRUE(Input::IsPointerHeld());
  EXPECT_FALSE(Input::PointerWentDown());
  Step();
  EXPECT_FLOAT_EQ(Fingers::PinchRatio(Fingers::Current()), 1);
}

TEST_F(ControlsTest, AHeldKeyGoesDownOnce) {
  int presses = 0;
  // The repeated true values stand for a key held down; only the first one and the one after the
  // release count, which makes two.
  for (const bool isDown : {true, true, true, false, true}) {
    Input::PostKey(Key::Escape, isDown);
    Step();
    presses += Input::KeyWentDown(Key::Escape);
  }
  EXPECT_EQ(presses, 2);
}

}  // namespace
}  // namespace Testing
