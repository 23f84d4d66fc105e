/*
 * Drives a virtual list and a pager from Lua scripts and checks what they show. The list keeps
 * views for a window of its items and fills the rest with spacers. makeList builds a fresh list
 * and resets the globals `sizes`, `made` and `destroyed`, through which resize and the counting
 * callbacks share state with the tests. Callbacks are registered before Rebuild, and views turn up
 * in the steps after it. Most expected numbers rest on a pitch of 100: a row of 90 and its
 * spacing.
 */
#include "tests/framework/ui/toolkit/toolkit_fixture.h"

namespace Testing {

namespace {

// makeList gives a 600 x 600 list with a padding of 30 (or `front`) and 50 and a spacing of 10. A
// row is 90 long unless `sizes` says otherwise.
constexpr std::string_view Lists = R"lua(
  assets.row = template "components: [Image: {}, LayoutElement: {preferredWidth: 90, preferredHeight: 90}]"
  function resize(item)
    local element = item:GetComponent(LayoutElement)
    element.preferredWidth, element.preferredHeight = sizes[item.index] or 90, sizes[item.index] or 90
  end
  function makeList(vertical, prefabs, front)
    local root = view(([[
      components: [Canvas: {}]
      children:
        - name: List
          rect: {sizeDelta: [600, 600]}
          components:
            - EmptyForRaycast: {}
            - ScrollView: {content: !node List/Content, %s: false, movementType: Clamped}
            - VirtualList: {_itemPrefabs: [%s]}
          children:
            - name: Content
              rect: {anchorMin: [0, 1], anchorMax: [0, 1], pivot: [0, 1], sizeDelta: [600, 600]}
              components:
                - %sLayoutGroup: {spacing: 10, padding: {top: %d, bottom: 50, left: %d, right: 50}}
                - SizeFitter: {%s: true}
    ]]):format(vertical and "horizontal" or "vertical", prefabs or "!asset row",
               vertical and "Vertical" or "Horizontal", front or 30, front or 30,
               vertical and "vertical" or "horizontal"))
    local list = root:Find("List"):GetComponent(VirtualList)
    sizes, made, destroyed = {}, 0, 0
    list:RegOnInitializeItem(function() made = made + 1 return {} end)
    list:RegOnRequestItem(resize)
    list:RegOnDestroyItem(function() destroyed = destroyed + 1 end)
    return list, root
  end
  function live(list)
    local items = list:GetRequestedItems()
    return #items == 0 and "none" or items[1].index .. "-" .. items[#items].index
  end
)lua";

class ListTest : public ToolkitTest {
 protected:
  void SetUp() override {
    Start();
    Lua(Lists);
  }
};

// Random acts run against a model kept in Lua. `recorded` has the size plus spacing of items bound
// since the last rebuild; others count as 100. A rebuild empties `recorded` but not `sizes`, so an
// item bound again gets its former size back. With items 5 to 9 live, Front must equal the sum of
// 0 to 4, InnerList that of 5 to 9 and Behind the rest.
TEST_F(ListTest, TheSpacersAddUpThroughRandomUse) {
  // The list is centred on (540, 1170), so its viewport starts at y 1170 + 300 = 1470 and x 540 -
  // 300 = 240, from where span measures. Holes are looked for after 30 quiet steps, since views
  // come in over several passes. The last view may end at 590, because the spacing of 10 can fall
  // on the edge. The fixed seed makes a failure repeatable.
  Lua(R"lua(
    local function exercise(vertical, reverse)
      local list, root = makeList(vertical, "!asset row, !asset row")
      local recorded, bound = {}, {}
      list.allowReverseRequest = reverse
      list:RegGetItemPrefabIndex(function(index) return index % 2 end)
      list:RegOnRequestItem(function(item)
        assert(not bound[item] and item.luaTarget and item.prefabIndex == item.index % 2)
        bound[item] = true
        sizes[item.index] = sizes[item.index] or math.random(20, 200)
        recorded[item.index] = sizes[item.index] + 10
        resize(item)
      end)
      list:RegOnReleaseItem(function(item) assert(bound[item]) bound[item] = nil end)
      list:Rebuild(300)
      step()

      local function sum(from, to)
        local total = 0
        for i = from, to do total = total + (recorded[i] or 100) end
        return total
      end
      local function spacer(name)
        local element = root:Find("List/Content/" .. name):GetComponent(LayoutElement)
        return vertical and element.preferredHeight or element.preferredWidth
      end
      -- Where an item begins and ends, from the viewport's start.
      local function span(item)
        local low, _, high = unpack(item.rectTransform:GetWorldCorners())
        if vertical then return 1470 - high.y, 1470 - low.y end
        return low.x - 240, high.x - 240
      end

      for round = 1, 150 do
        local act, items = math.random(10), list:GetRequestedItems()
        if act <= 4 then
          local pull = math.random(-280, 280)
          drag(V(540, 1170), V(540, 1170) + (vertical and V(0, pull) or V(pull, 0)), 3)
        elseif act <= 6 then
          local at = math.min(math.max(math.random() * 1.4 - 0.2, 0), 1)
          list.scrollRect.normalizedPosition = V(at, at)
        elseif act == 7 then
          list:AddItems(math.random(0, 20))
        elseif act <= 9 then
          local item = items[math.random(#items)]
          sizes[item.index] = math.random(20, 200)
          recorded[item.index] = sizes[item.index] + 10
          resize(item)
          list:NotifyItemSizeChanged(item.index)
        elseif round % 3 == 0 then
          recorded = {}
          list:Rebuild(math.random(40, 400))
        end
        step(math.random(3))

        items = list:GetRequestedItems()
        local first, last = items[1].index, items[#items].index
        for i, item in ipairs(items) do equal(item.index, first + i - 1) end
        near(spacer("Front"), sum(0, first - 1))
        near(spacer("InnerList"), sum(first, last))
        near(spacer("Behind"), sum(last + 1, list.itemCount - 1))

        if round % 10 == 0 then
          list.scrollRect:StopMovement()
          step(30)
          items = list:GetRequestedItems()
          for i = 2, #items do near(span(items[i]), select(2, span(items[i - 1])) + 10, 0.1) end
          assert(items[1].index == 0 or span(items[1]) <= 0, "a hole in front")
          assert(items[#items].index == list.itemCount - 1 or select(2, span(items[#items])) >= 590, "a hole behind")
        end
      end
      assert(made < 70, made)
      root:Destroy()
      equal(destroyed, made)
    end

    math.randomseed(9)
    for case = 0, 3 do exercise(case < 2, case % 2 == 1) end
  )lua");
}

// 1000 rows make a content of 80 + 100000, which leaves 100080 - 600 = 99480 to scroll. At 0.5 the
// viewport starts at 49740, or 49710 without the padding of 30: inside row 497, which begins at
// 49700. At 0.25 it starts at 74610, and row 746 comes from 74610 / 100 with the padding left in.
// After a jump each step adds one row, hence 497-497 and then 496-497.
TEST_F(ListTest, ItOpensAtEitherEndAndAddsOneViewAPass) {
  // With 700 in front, 0.25 lies at 0.75 * 100150 = 75112.5, which is 74412.5 into the rows. Rows
  // 744 to 750 are in view, and 742-752 has two more at each end, as 0-7 reaches two past row 5.
  // In the height, the last 50 is the growth of row 2 from 90 to 140. The chat's pivot moves to
  // the bottom once its rows outgrow the viewport.
  Lua(R"lua(
    local list, root = makeList(true)
    list:Rebuild(-5)
    equal(list.itemCount, 0)
    fails("at most", list.Rebuild, list, 2^31 - 1)
    list:Rebuild(1000)
    step()
    equal(live(list), "0-7")
    list.scrollRect.verticalNormalizedPosition = 0.5
    step()
    equal(live(list), "497-497")
    step()
    equal(live(list), "496-497")
    -- Past the middle the first view is found from the back, leaving the front padding out.
    list.scrollRect.verticalNormalizedPosition = 0.25
    step()
    equal(live(list), "746-746")

    list:ClearList()
    list:AddItems(20)
    step()
    list:NotifyItemSizeChanging(2, true)
    sizes[2] = 140
    resize(list:GetRequestedItems()[3])
    step(2)
    near(list.scrollRect.content.rect.height, 80 + 2000 + 50)
    root:Destroy()

    -- Even when the front padding is longer than the viewport.
    list, root = makeList(true, nil, 700)
    list:Rebuild(1000)
    step()
    list.scrollRect.verticalNormalizedPosition = 0.25
    step(20)
    equal(live(list), "742-752")
    root:Destroy()

    -- A chat: from the top while it fits, and then with its end in place.
    list = makeList(true)
    list.allowReverseRequest = true
    list:Rebuild(2)
    step(3)
    equal(live(list), "0-1")
    equal(list.scrollRect.content.pivot.y, 1)
    list:RegOnRequestItem(function(item) note(item.name)() end)
    list:Rebuild(100)
    step(3)
    equal(heard():sub(1, 5), "99 98")
    equal(list.scrollRect.content.pivot.y, 0)
    list:AddItems(3)
    step(10)
    equal(heard(), "100 101 102")
    near(list.scrollRect.verticalNormalizedPosition, 0)
  )lua");
}

TEST_F(ListTest, AMistakeStopsItWithOneError) {
  // Each script leaves a global `list` with something missing or wrong for the loop to rebuild.
  // '~' is null in YAML, so that list has a prefab slot with nothing in it. A selector that
  // returns the index itself works for items 0 and 1 and fails at 2, as there are two prefabs.
  const std::pair<const char*, const char*> cases[] = {
      {"list = makeList(true) list:RegOnDestroyItem(nil) list:RegOnInitializeItem(nil)",
       "Must call RegOnInitializeItem."},
      {"list = makeList(true) list:RegOnRequestItem(nil)", "Must call RegOnRequestItem."},
      {"list = makeList(true) list:RegOnDestroyItem(nil)", "Must call RegOnDestroyItem."},
      {"list = makeList(true, '!asset row, !asset row')", "Must call RegGetItemPrefabIndex."},
      {"list = makeList(true, '~')", "There is no item prefab 0."},
      {"list = makeList(true, '!asset row, !asset row') "
       "list:RegGetItemPrefabIndex(function(i) return i end)",
       "There is no item prefab 2."},
      {"list = makeList(true) list:InitializeManually() list:SetItemPrefabs({})",
       "not allowed After Initialize."},
      {"list = makeList(true) list:SetItemPrefabs(nil)", "ItemPrefabs cannot be null."},
      {"list = makeList(true) list:RegOnRequestItem(function() error('no row') end)", "no row"}};
  for (const auto& [script, error] : cases) {
    Lua(fmt::format("{} list:Rebuild(50) step()", script));
    // Taking the errors empties them, so the second TakeErrors sees just what the jump adds.
    // Without a "Must call" message, find and rfind both give npos and still agree.
    const std::string errors = TakeErrors();
    EXPECT_THAT(errors, HasSubstr(error));
    // The first missing registration alone.
    EXPECT_EQ(errors.find("Must call"), errors.rfind("Must call")) << script;
    Lua("list.scrollRect.verticalNormalizedPosition = 0 step(3)");
    EXPECT_EQ(TakeErrors(), "") << script;
  }
  // `list` is still the one from the last case, whose request callback raised an error. A working
  // callback and another Rebuild must revive it.
  Lua("list:RegOnRequestItem(resize) list:Rebuild(3) step() equal(live(list), '0-2')");
}

// `called` counts four kinds of callback together and acts on call number `turn`, so the act runs
// at most once per list, even if it causes more callbacks itself.
TEST_F(ListTest, ACallbackMayRebuildExtendOrDestroyItsList) {
  // `made` and `bound` change before called() runs, because the act may destroy or rebuild the
  // list right there. A destroyed list skips the checks on its views but must still have destroyed
  // as many items as it made.
  Lua(R"lua(
    local acts = {
      function(list) list:Rebuild(4) end,
      function(list) list:ClearList() list:AddItems(4) list:ForceUpdateList() end,
      function(list) list:AddItems(1) end,
      function(list) list.sceneObject:Destroy() end,
      function(list) list:Destroy() end,
    }
    for number, act in ipairs(acts) do
      -- The turns reach every callback, in the first fill, in a jump and in a rebuild.
      for turn = 1, 50 do
        local list, root = makeList(true, "!asset row, !asset row")
        local calls, bound = 0, 0
        local function called(result)
          calls = calls + 1
          if calls == turn then act(list) end
          return result
        end
        list:RegOnInitializeItem(function() made = made + 1 return called({}) end)
        list:RegGetItemPrefabIndex(function(index) return called(index % 2) end)
        list:RegOnRequestItem(function() bound = bound + 1 called() end)
        list:RegOnReleaseItem(function() bound = bound - 1 called() end)
        list:Rebuild(100)
        step()
        if IsAlive(list) then list.scrollRect.verticalNormalizedPosition = 0 end
        step(3)
        if IsAlive(list) then list:Rebuild(list.itemCount) end
        step(5)
        if IsAlive(list) then
          equal(#list:GetRequestedItems(), bound)
          near(list.scrollRect.content.rect.height, 80 + 100 * list.itemCount)
          if number <= 2 and calls >= turn then equal(live(list), "0-3") end
        end
        root:Destroy()
        equal(destroyed, made)
      end
    end
  )lua");
}

// A drag of (100, 100) still moves the rows, so a tie between the two directions goes to the inner
// list. `inertia: false` stops the rows at release, which makes each drag worth exactly 100.
TEST_F(ToolkitTest, AnInnerListHandsSidewaysDragsToItsPager) {
  // 53 to the left raises nothing, 54 starts the transition. ChangePage to the current page just
  // runs its callback, and ChangePageDirectly reports a page without a transition. After a pull of
  // 100 the pager returns to the same page, so no page event appears between the two moving
  // events.
  Lua(R"lua(
    local root = view [[
      components: [Canvas: {}]
      children:
        - name: Pager
          rect: {sizeDelta: [800, 800]}
          components:
            - ScrollView: {content: !node Pager/Pages, vertical: false}
            - ScrollSnap: {}
            - ScrollSnapHelper: {}
          children:
            - name: Pages
              children:
                - name: A
                  components:
                    - EmptyForRaycast: {}
                    - InnerScrollRect: {content: !node Pager/Pages/A/Rows, horizontal: false, inertia: false}
                  children: [{name: Rows, rect: {sizeDelta: [800, 3000]}}]
                - name: B
    ]]
    local pager, rows = root:Find("Pager"):GetComponent(ScrollSnapHelper), root:Find("Pager/Pages/A/Rows").transform
    pager:RegOnPageChanged(note("page"))
    pager:RegOnTransitionChanged(note("moving"))
    step(2)
    local at = V(540, 1170)
    for _, way in ipairs {V(20, 100), V(100, 100)} do
      local before = rows.anchoredPosition.y
      drag(at, at + way, 4)
      near(rows.anchoredPosition.y - before, 100)
    end
    press(at) moveTo(at - V(53, 0))
    equal(heard(), "")
    moveTo(at - V(54, 0)) moveTo(at - V(530, 0)) release(at - V(530, 0)) step(90)
    equal(heard(), "moving:true page:1 moving:false")

    pager:ChangePage(1, note("same"))
    pager:ChangePageDirectly(0)
    equal(heard(), "same page:0")
    near(centre(root:Find("Pager/Pages/A")).x, 540)

    -- The pager settles even if the view that handed it the drag goes away under the finger.
    press(at) moveTo(at - V(100, 0)) step(30)
    root:Find("Pager/Pages/A"):SetActive(false)
    release(at - V(100, 0)) step(90)
    equal(heard(), "moving:true moving:false")

    pager:AddChildAt(SceneObject.New("C"), 1, false)
    equal(pager:GetChildObjects()[2].name, "C")
    equal(pager:RemoveChild(1).name, "C")
    equal(pager:GetPageCount(), 2)
    pager:MoveChildToIndex(root, 0)
  )lua");
  EXPECT_THAT(TakeErrors(), HasSubstr("isn't one child of this scroll snap!"));
}

}  // namespace

}  // namespace Testing
