/*
 * Drives tab groups, a button group and a progress bar from Lua views and checks both what they
 * show and what they report. WidgetsTest is a plain alias of MotionTest, so a script has to build
 * its own objects. Callback words gather in the log read by notes(), where a missing or doubled
 * notification shows up.
 */
#include "tests/support/motion_fixture.h"

namespace Testing {
namespace {

using WidgetsTest = MotionTest;

// Indices count from 0 and the null entry keeps its place, so B is 2 and the count is 3. The
// selected tab's button is disabled until another tab is chosen.
TEST_F(WidgetsTest, TabsSelectOneAtATime) {
  // look() returns two values, but as a middle argument it gives just the first, hence select(2,
  // ...) for the other. Selecting the current tab again is silent, and the two indices out of
  // range together add a single -1.
  Lua(R"lua(
    local root = view[[
      components: [Canvas: {}, TabGroup: {_buttons: [!node A, null, !node B]}]
      children:
        - {name: A, components: [Image: {}, Button: {}, TabButton: {_button: !node A}]}
        - name: B
          rect: {anchoredPosition: [200, 0]}
          components:
            - Image: {}
            - Button: {}
            - SwapTabButton: {_button: !node B, _normalTarget: !node B/Off, _selectedTarget: !node B/On}
          children: [{name: "Off"}, {name: "On"}]
    ]]
    local tabs = root:GetComponent(TabGroup)
    local function look() return root:Find("B/On").activeSelf, root:Find("B/Off").activeSelf end
    tabs:OnChanged(function(index) note(index)() end)
    equal(tabs.selectedIndex, -1)
    equal(tabs.buttonCount, 3)
    equal(tabs:GetButton(3), nil)
    equal(look(), false)

    step()
    tap(centre(root:Find("B")))
    equal(look(), true)
    equal(select(2, look()), false)
    equal(tabs:GetButton(2):GetButton().interactable, false)
    tabs:Select(2)
    tap(centre(root:Find("A")))
    equal(look(), false)
    tabs:Select(5)
    tabs:Select(-7)
    equal(notes(), "2 0 -1")
    equal(tabs:GetButton(0):GetButton().interactable, true)
  )lua");
}

// Grey status swaps the material on the icon and the root's image and disables the button; turning
// it off puts the material back to nil.
TEST_F(WidgetsTest, AButtonGroupTurnsGrey) {
  // The copy is made from an inactive root, so it has not been woken when SetGreyStatus is called.
  // It must print a message rather than raise an error.
  Lua(R"lua(
    local root = view[[
      components: [Image: {}, Button: {}, ButtonGroup: {_text: !node Caption, _icon: !node Icon}]
      children:
        - {name: Caption, components: [Text: {}, TextEffect: {}]}
        - {name: Icon, components: [Image: {}]}
    ]]
    local group, grey = root:GetComponent(ButtonGroup), Material.New("UI/Grey")
    equal(group.textEffect, group.text:GetComponent(TextEffect))
    ButtonGroup.SetGreyMaterial(grey)
    for _, isGrey in ipairs({true, false}) do
      group:SetGreyStatus(isGrey)
      equal(group.button.interactable, not isGrey)
      equal(group.icon.material, isGrey and grey or nil)
      equal(root:GetComponent(Image).material, group.icon.material)
    end

    root:SetActive(false)
    SceneObject.Instantiate(root):GetComponent(ButtonGroup):SetGreyStatus(true)
  )lua");
  EXPECT_THAT(TakeOutput(), HasSubstr("The ButtonGroup component is not awake."));
}

// Width is 20 + 200 * value, so 0.25 gives 70, but the value 0 gives width 0, not 20. A tiny
// change or false as second argument takes effect at once and returns 0.
TEST_F(WidgetsTest, ProgressBar) {
  // A new SetValue drops the callback of the one it replaces. After half a second the width is 220
  // * 0.75 = 165, and GetValue works back from that width. Equal sizes leave no range to divide
  // by, yet 0.5 must still be read back, and NaN ends at width 0.
  Lua(R"lua(
    local bar = view[[
      components: [SizeDeltaProgress: {_target: !node Fill, _minSize: 20, _maxSize: 220, _destValue: 0.25}]
      children: [{name: Fill, rect: {sizeDelta: [1, 30]}}]
    ]]:GetComponent(SizeDeltaProgress)
    at(bar.target.sizeDelta, 70, 30)
    equal(bar:SetValue(0.255, note("small")), 0)
    equal(bar:SetValue(-3, false, note("at once")), 0)
    at(bar.target.sizeDelta, 0, 30)
    equal(notes(), "small at once")

    near(bar:SetValue(0.5, note("replaced")), 0.55)
    near(bar:SetValue(7, true, function() bar:SetValue(0.5, note("next")) end), 1)
    equal(bar:GetDestValue(), 1)
    pass(0.5)
    near(bar:GetValue(), (165 - 20) / 200)
    pass(2)
    equal(notes(), "next")
    at(bar.target.sizeDelta, 120, 30)

    bar.maxSize = 20
    equal(bar:SetValue(0.5), 0)
    equal(bar:GetValue(), 0.5)
    bar:SetValue(0 / 0)
    at(bar.target.sizeDelta, 0, 30)
  )lua");
}

}  // namespace
}  // namespace Testing
