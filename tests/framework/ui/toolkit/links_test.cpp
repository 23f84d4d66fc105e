/*
 * Drives the links between Lua and the controls: control events, pointer and finger listeners,
 * swipes and the keyboard. Scripts simulate taps, drags and typing, callbacks made by note record
 * their name and values, and heard() returns the record and empties it. The gesture test also
 * calls the listener directly from C++, to send pointer events that the simulated drags do not
 * produce.
 */
#include "engine/device/device_profile.h"
#include "engine/script/thunk.h"
#include "framework/ui/links/gesture_listener.h"
#include "tests/framework/ui/toolkit/toolkit_fixture.h"

namespace Testing {

namespace {

class LinksTest : public ToolkitTest {
 protected:
  void SetUp() override {
    Start();
    // root, button, field and at are globals that later scripts use. at is a point on the button,
    // whose size of 600 leaves room for drags of about 100 to start and end on it.
    Lua(R"lua(
      root = view [[
        components: [Canvas: {}, LuaBehaviour: {stringData: mail}, Keyboard: {}]
        children:
          - {name: Button, rect: {sizeDelta: [600, 600]}, components: [Image: {}, Button: {}, GestureListener: {}]}
          - {name: Field, rect: {anchoredPosition: [0, 800]}, components: [Text: {}, InputField: {}, Toggle: {}]}
      ]]
      button, field, at = root:Find("Button"), root:Find("Field"), V(540, 1170)
      step()
    )lua");
  }
};

// A behaviour keeps one listener for a control and event, so "click" replaces "first". A misspelt
// event name or a control the object lacks is ignored. Destroying the behaviour takes its own
// listeners away but leaves "direct", which was added to the button itself.
TEST_F(LinksTest, ABehaviourBindsControlsUntilItIsDestroyed) {
  // The toggle's callback removes itself and then throws, so it must survive its own removal while
  // it runs. GetAlpha gives 1 for nil and for an object without a graphic, so the sum is 0.5 + 1 +
  // 1 = 2.5. Destroying also reports active:false.
  Lua(R"lua(
    local behaviour = root:GetComponent(LuaBehaviour)
    behaviour:AddControlEventListener("Button.onClick", button, note("first"))
    behaviour:AddControlEventListener("Button.onClick", button, note("click"))
    behaviour:AddControlEventListener("button.onClick", button, note("misspelt"))
    behaviour:AddControlEventListener("Toggle.onValueChanged", button, note("inert"))
    behaviour:RemoveControlEventListener("Toggle.onValueChanged", button)
    behaviour:AddControlEventListener("InputField.onValueChanged", field, note("text"))
    behaviour:AddControlEventListener("Toggle.onValueChanged", field, function(on)
      behaviour:RemoveControlEventListener("Toggle.onValueChanged", field)
      error("toggled " .. tostring(on))
    end)
    button:GetComponent(Button).onClick:AddListener(LuaDelagateCreator.Void(note("direct")))
    button:GetComponent(Button).onClick:AddListener(LuaDelagateCreator.Void(nil))
    tap(at)
    behaviour:SetInputText(field, "hi")
    field:GetComponent(Toggle).isOn = true
    equal(heard(), "click direct text:hi")

    behaviour:SetSprite(button, assets.gem.texture, true)
    equal(button.transform.sizeDelta, V(40, 30))
    behaviour:SetSprite(button, nil, true)
    equal(button:GetComponent(Image).sprite, nil)
    behaviour:SetAlpha(button, 0.5)
    equal(behaviour:GetAlpha(button) + behaviour:GetAlpha(nil) + behaviour:GetAlpha(root), 2.5)

    behaviour:RegOnActiveChanged(note("active"))
    root:SetActive(false) root:SetActive(true)
    behaviour:Destroy()
    tap(at)
    equal(heard(), "active:false active:true active:false direct")
  )lua");
  // The callback's error is logged, so the assignment to isOn returned normally.
  EXPECT_THAT(TakeErrors(), HasSubstr("toggled true"));
  EXPECT_THAT(TakeWarnings(), HasSubstr("There is no graphic on "));
}

// Checks that a control passes its value to Lua in the right type, both through the behaviour and
// through the wrappers of LuaDelagateCreator.
TEST_F(LinksTest, EachControlAndEachWrapperHandsItsValueOn) {
  // The text field reports its value when editing ends, so it has to be activated, typed into and
  // deactivated. SetText and SetColor ignore an object without a text or a nil one. A wrapper made
  // from nil can be called and does nothing, while an error inside a wrapped function reaches
  // whoever calls the wrapper.
  Lua(R"lua(
    local panel = view [[
      components: [Canvas: {}]
      children:
        - {name: Slider, components: [Slider: {}]}
        - {name: Dropdown, components: [Dropdown: {}]}
        - name: Scroll
          rect: {sizeDelta: [100, 100]}
          components: [ScrollView: {content: !node Scroll/Content}]
          children: [{name: Content, rect: {sizeDelta: [400, 400]}}]
        - {name: Field, components: [Text: {}, InputField: {}]}
    ]]
    local behaviour = root:GetComponent(LuaBehaviour)
    for _, binding in ipairs {{"Slider.onValueChanged", "Slider"}, {"Dropdown.onValueChanged", "Dropdown"},
                              {"ScrollRect.onValueChanged", "Scroll"}, {"InputField.onEndEdit", "Field"}} do
      behaviour:AddControlEventListener(binding[1], panel:Find(binding[2]), note(binding[2]))
    end
    local slider = panel:Find("Slider"):GetComponent(Slider)
    slider.onValueChanged:AddListener(LuaDelagateCreator.Float(note("wrapped")))
    slider.value = 0.25
    local dropdown = panel:Find("Dropdown"):GetComponent(Dropdown)
    dropdown:AddOptions({"a", "b"})
    dropdown.value = 1
    panel:Find("Scroll"):GetComponent(ScrollView).normalizedPosition = V(0, 0.5)
    local field = panel:Find("Field"):GetComponent(InputField)
    field:ActivateInputField() step() typeText("ok") field:DeactivateInputField()
    equal(heard(), "Slider:0.25 wrapped:0.25 Dropdown:1 Scroll:Vector2(0, 0.5) Field:ok")

    local label = panel:Find("Field"):GetComponent(Text)
    behaviour:SetText(panel:Find("Field"), "words")
    behaviour:SetColor(panel:Find("Field"), Color.New(1, 0, 0))
    behaviour:SetText(panel, "none") behaviour:SetColor(nil, Color.New(0, 1, 0))
    equal(label.text, "words")
    equal(label.color, Color.New(1, 0, 0))
    equal(table.concat(behaviour:CreateStringList({"a", "b"}), " "), "a b")

    for kind, value in pairs {Bool = true, Float = 0.5, Double = 2.25, Vector2 = V(1, 2),
                              Vector3 = Vector3.New(1, 2, 3), String = "s", Object = panel} do
      LuaDelagateCreator[kind](note(kind))(value)
      equal(heard(), kind .. ":" .. tostring(value))
      LuaDelagateCreator[kind](nil)(value)
    end
    LuaDelagateCreator.Void(nil)()
    fails("thrown", LuaDelagateCreator.String(function(s) error(s) end), "thrown")
  )lua");
}

// Adding a listener returns an id, or 0 when the function is nil or the object destroyed. Removal
// needs the matching event and object: id 1 is a click listener, so removing it as a pointer-down
// one changes nothing. A listener added with true runs before those added with false, hence "top a
// b".
TEST_F(LinksTest, PointerAndFingerListenersAndWhatARestartLeaves) {
  // Initialize replaces the earlier manager, so "old" is not heard. The manager comes in as self,
  // and a swipe also passes its movement, 610 - 10 = 600. A drag gives no tap.
  Lua(R"lua(
    triggers = EventTriggerManager.Instance
    equal(triggers:AddPointerClickListener(button, note("a"), false), 1)
    triggers:AddPointerClickListener(button, note("b"), false)
    triggers:AddPointerClickListener(button, note("top"), true)
    triggers:AddPointerDownListener(button, note("down"), false)
    equal(triggers:AddPointerUpListener(field, nil, false), 0)
    equal(field:GetComponent(EventTriggerListener).onPointerUp, nil)
    triggers:RemovePointerDownListener(button, 1)
    triggers:RemovePointerClickListener(field, 2)
    local gone = SceneObject.New("Gone")
    gone:Destroy()
    equal(triggers:AddPointerClickListener(gone, note("never"), false), 0)
    tap(at)
    equal(heard(), "down top a b")
    triggers:RemovePointerClickListener(button, 1)
    EventTriggerListener.Get(button.transform).onPointerDown = nil
    EventTriggerListener.Get(button).onPointerClick()
    equal(heard(), "top b")

    local function fingers(name)
      local manager = {}
      for _, event in ipairs {"Down", "Up", "Tap", "Swipe"} do
        manager["onFinger" .. event] = function(self, position, delta)
          assert(self == manager)
          note(name .. event)(delta and delta.x or position.x)
        end
      end
      return manager
    end
    TouchBridge.Instance:Initialize(fingers("old"))
    TouchBridge.Instance:Initialize(fingers(""))
    tap(V(10, 10))
    drag(V(10, 10), V(610, 10), 3)
    equal(heard(), "Down:10 Up:10 Tap:10 Down:10 Up:610 Swipe:600")
    TouchBridge.Instance:Initialize({})
    press(V(10, 10))
  )lua");
  EXPECT_THAT(TakeErrors(), HasSubstr("no method 'onFingerDown'"));
  // The restart comes while a press is still held, so the release falls in the new run.
  RestartGame();
  // The globals and the listeners on the button outlast the restart, but the old id 2 no longer
  // removes "b". Numbering goes on: four listeners were added before, the failed calls took no id,
  // and the new one gets 5.
  Lua(R"lua(
    release(V(10, 10))
    triggers:RemovePointerClickListener(button, 2)
    equal(triggers:AddPointerClickListener(button, note("new"), false), 5)
    tap(at)
    equal(heard(), "top b new")
  )lua");
}

// A swipe's direction is the axis with the larger movement, so (-90, -9) is left, while (-100,
// 100) has no larger one and gives nothing. The same movement held for 31 steps is too slow to
// count.
TEST_F(LinksTest, AQuickDragIsASwipe) {
  const auto listener = Get<GestureListener>("button:GetComponent(GestureListener)");
  const auto note = [&](std::string_view name) {
    return std::get<LuaFunctionRef>(Lua(fmt::format("return note('{}')", name)));
  };
  // note makes a new function at each call, so this one is kept in order to name the same listener
  // again when removing it.
  const LuaFunctionRef right = note("right");
  listener->AddRightListener(right);
  // Adding the same function twice has no further effect: a swipe is heard once, and one removal
  // below is enough.
  listener->AddRightListener(right);
  listener->AddLeftListener(note("left"));
  listener->AddUpListener(note("up"));
  listener->AddDownListener(note("down"));
  // An end without a beginning must leave no trace.
  listener->OnEndDrag(*Make<PointerEvent>());
  Lua(R"lua(
    for expected, way in pairs {right = V(100, 5), left = V(-90, -9), up = V(9, 90), down = V(0, -80), [""] = V(-100, 100)} do
      drag(at, at + way)
      equal(heard(), expected)
    end
    press(at) moveTo(at + V(100, 0)) step(31) release(at + V(100, 0))
    equal(heard(), "")
  )lua");
  // Another pointer's steps and end are not those of the drag.
  const auto event = [](int pointer, Vector2 delta) {
    const auto made = Make<PointerEvent>();
    made->pointerId = pointer;
    made->delta = delta;
    return made;
  };
  listener->OnBeginDrag(*event(2, {100, 0}));
  // Had pointer 1's -900 been added to the 100 of pointer 2, the result would be left instead of
  // right.
  listener->OnDrag(*event(1, {-900, 0}));
  listener->OnEndDrag(*event(1, {}));
  Lua("equal(heard(), '')");
  listener->OnEndDrag(*event(2, {}));
  Lua("equal(heard(), 'right')");

  // A listener may change the listeners: the event goes on to those it found.
  LuaFunctionRef once;
  LuaState::Current().Globals().Set("changeListeners", std::function([&] {
                                      listener->RemoveUpListener(once);
                                      listener->AddUpListener(note("later"));
                                    }));
  once = std::get<LuaFunctionRef>(Lua("return function() changeListeners() note('once')() end"));
  listener->AddUpListener(once);
  // The first drag still runs "once", although it has just been removed, and does not yet run
  // "later"; the second one shows the changed list.
  Lua("drag(at, at + V(9, 90)) drag(at, at + V(9, 90)) equal(heard(), 'up once up later')");
  listener->RemoveRightListener(right);
  listener->AddEndDragListener(note("end"));
  // The end-drag listener receives the final position, 540 + 100 and 1170. No "right" comes before
  // it, since that listener is gone.
  Lua("drag(at, at + V(100, 0)) equal(heard(), 'end:640:1170')");
}

// On submit, visible:false is reported before the text. Visibility is noticed in a step, so
// opening and submitting without one in between reports the text alone. Escape hides the keyboard
// without submitting, and a tap at (1, 1) drops it without a further report.
TEST_F(LinksTest, TheKeyboardReportsItsVisibilityAndThenItsText) {
  // The submit callback opens the keyboard again from within the closing of the first one, so
  // _keyboard must hold the new one with "next". Destroying the component closes it too. The final
  // heard() empties the record for the second script.
  Lua(R"lua(
    local keyboard = root:GetComponent(Keyboard)
    keyboard:RegOnSubmit(note("submit"))
    keyboard:RegOnVisibleChange(note("visible"))
    keyboard:Open("a") step() typeText("b") hit("Return")
    equal(heard(), "visible:true visible:false submit:ab")
    keyboard:Open("unseen") hit("Return")
    equal(heard(), "submit:unseen")
    keyboard:Open("a") step() hit("Escape")
    equal(heard(), "visible:true visible:false")
    keyboard:Open("a") step() tap(V(1, 1))
    equal(heard(), "visible:true")
    equal(keyboard._keyboard, nil)

    keyboard:RegOnSubmit(function() keyboard:Open("next") end)
    keyboard:Open("a") hit("Return")
    local open = keyboard._keyboard
    equal(open.text, "next")
    keyboard:Destroy()
    assert(not open.active)
    heard()
  )lua");

  // On the editor platform the keyboard works through the EditorInputField panel, so the profile
  // is set before the second keyboard is opened.
  Device::SetProfile({.platform = RuntimePlatform::Editor});
  // The panel starts inactive and is shown by Open. Here the Ok button submits while the panel is
  // still visible, so submit:draft comes before visible:false, the reverse of the order above.
  Lua(R"lua(
    local panel = view [[
      children:
        - name: Panel
          active: false
          components:
            - InputField: {}
            - EditorInputField: {_inputFiled: !node Panel, _submitButton: !node Panel/Ok, _closeButton: !node Panel/Close}
          children: [{name: Ok, components: [Button: {}]}, {name: Close, components: [Button: {}]}]
    ]]
    panel.name = "EditorOnly"
    local keyboard = root:AddComponent(Keyboard)
    keyboard:RegOnSubmit(note("submit"))
    keyboard:RegOnVisibleChange(note("visible"))
    keyboard:Open("draft")
    for _, name in ipairs {"Ok", "Close"} do panel:Find("Panel/" .. name):GetComponent(Button).onClick:Invoke() end
    equal(heard(), "visible:true submit:draft visible:false")
  )lua");
}

}  // namespace

}  // namespace Testing
