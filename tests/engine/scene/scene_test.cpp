/*
 * Checks the life of scene objects and behaviours, the composing of transforms, and the building
 * and copying of view templates. Probes write a word for every callback they hear into one shared
 * log, which a test compares with the exact order it expects. Taking the log also empties it, so
 * an expectation covers what happened since the last one. Links carry references instead, and show
 * where these point once a template has been built and instantiated. Frames pass when a test calls
 * Step, while waking, enabling and destroying are heard between steps too.
 */
#include "engine/device/application.h"
#include "engine/reflect/module.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene.h"
#include "engine/scene/view_template.h"
#include "tests/support/script_fixture.h"

namespace Testing {
namespace {

[[clang::no_destroy]] std::string s_log;

class Probe : public Behaviour {
 public:
  // Runs at the moment named by `trigger`.
  std::function<void()> action;
  // Empty by default, which matches no moment, so a probe without an action never calls an empty
  // function.
  std::string trigger;

 private:
  void Note(std::string_view moment) {
    s_log += fmt::format("{}.{} ", Name(), moment);
    // The moment is logged first, so it stands in the log even when the action throws or destroys
    // the probe.
    if (moment == trigger) action();
  }

  void OnWake() override { Note("wake"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFixedStep() override { Note("fixed"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
  void OnQuit() override { Note("quit"); }
};

struct Slot {
  std::string name;
  Ref<SceneObject> target;
};

// Notes how many slots were filled in when it woke, which tells whether fields are set before or
// after OnWake.
struct Links : Behaviour {
  void OnWake() override { slotsAtWake = slots.size(); }

  std::vector<Slot> slots;
  Ref<Links> peer;
  std::size_t slotsAtWake = 0;
};

// slotsAtWake is not declared, so a template cannot name it and its value comes from OnWake alone.
void DeclareLinks(Module& module) {
  module.Record<Slot>("Slot").Field<&Slot::name>("name").Field<&Slot::target>("target");
  module.Class<Links, Behaviour>("Links").Field<&Links::slots>("slots").Field<&Links::peer>("peer");
}

class SceneTest : public ScriptTest {
 protected:
  SceneTest() { Modules::Load("links", &DeclareLinks); }

  static Ref<Probe> NewProbe(std::string name, Ref<Probe> parent = nullptr) {
    return SceneObject::New(name, parent ? &parent->GetTransform() : nullptr)
        ->AddComponent<Probe>();
  }
  // Leaves an empty log behind, so that entries are not compared twice.
  static std::string TakeLog() { return std::exchange(s_log, {}); }
  static Ref<SceneObject> Build(std::string_view yaml, const AssetResolver& assets = {}) {
    return BuildViewTemplate(DataNode::ParseYaml(yaml, "a.view"), "a.view", assets);
  }
};

TEST_F(SceneTest, ABehaviourHearsItsLifeInOrder) {
  const auto probe = NewProbe("a");
  EXPECT_EQ(TakeLog(), "a.wake a.enable ");
  // Two fixed steps fit into a frame of 0.04 seconds; the frames of 0.001 seconds below are too
  // short for one.
  Step(1, 0.04);
  EXPECT_EQ(TakeLog(), "a.start a.fixed a.fixed a.frame a.late ");

  probe->SetEnabled(false);
  Step(1, 0.001);
  // Enabling again is heard as enable, but start does not come a second time.
  probe->SetEnabled(true);
  Step(1, 0.001);
  EXPECT_EQ(TakeLog(), "a.disable a.enable a.frame a.late ");

  Application::SetPaused(true);
  // Setting the same state again is silent: the log below has one pause for the two calls.
  Application::SetPaused(true);
  Application::SetPaused(false);
  Application::Close();
  EXPECT_EQ(TakeLog(), "a.pause a.resume a.quit a.disable a.destroy ");
}

TEST_F(SceneTest, NothingWakesBelowAnInactiveObject) {
  const auto parent = NewProbe("p");
  parent->GetSceneObject().SetActive(false);
  const auto child = NewProbe("c", parent);
  // Destroyed before it ever woke, so it hears neither disable nor destroy.
  NewProbe("never", parent)->GetSceneObject().Destroy();
  EXPECT_EQ(TakeLog(), "p.wake p.enable p.disable ");

  parent->GetSceneObject().SetActive(true);
  parent->GetSceneObject().Destroy();
  EXPECT_EQ(TakeLog(), "p.enable c.wake c.enable p.disable c.disable p.destroy c.destroy ");
  EXPECT_FALSE(child);
  // The reference already tests as false, and using it raises an error that still names the class.
  EXPECT_EQ(ErrorFrom([&] { child->SetEnabled(true); }),
            "DestroyedObjectError: the Probe has been destroyed");
}

TEST_F(SceneTest, AnErrorInOneCallbackDoesNotEndTheFrame) {
  const auto first = NewProbe("a");
  NewProbe("b");
  first->trigger = "frame";
  first->action = [] { Raise(ErrorKind::Format, "broken"); };
  Step(1, 0.001);
  // Both probes get their frame and late frame although the first one threw in between; the log
  // also holds their earlier moments, hence the substring.
  EXPECT_THAT(TakeLog(), HasSubstr("a.frame b.frame a.late b.late"));
  EXPECT_EQ(TakeErrors(), "FormatError: broken\n");
}

TEST_F(SceneTest, ACallbackMayDestroyItsOwnAncestorAtAnyMoment) {
  for (const char* moment : {"wake", "enable", "start", "frame", "late", "disable", "destroy"}) {
    SCOPED_TRACE(moment);
    const auto root = NewProbe("root");
    // While the root is inactive nothing below it wakes, which leaves time to set the trigger
    // before middle hears its first moment.
    root->GetSceneObject().SetActive(false);
    const auto middle = NewProbe("middle", root);
    const auto leaf = NewProbe("leaf", middle);
    middle->trigger = moment;
    middle->action = [object = Ref(&root->GetSceneObject())] { object.Identity()->Destroy(); };

    root->GetSceneObject().SetActive(true);
    Step(2, 0.001);
    // Nothing has disabled or destroyed middle up to here when the trigger is one of those two
    // moments, so this call sets it off.
    if (middle) middle->GetSceneObject().Destroy();
    Step();

    EXPECT_FALSE(root || middle || leaf);
    const std::string log = TakeLog();
    const std::size_t destroyed = log.find("middle.destroy");
    ASSERT_NE(destroyed, log.npos);
    // Once middle has heard destroy it must hear nothing more, whichever moment the destruction
    // began in.
    EXPECT_EQ(log.find("middle.", destroyed + 1), log.npos) << log;
  }
}

// The parent is at x 10, turned by 90 degrees and scaled by 2. The child at (10, 4, 0) is 4 above
// it, which is 4 along the parent's own x axis and 2 after the scale. Moving the parent to the
// origin then carries the child to (0, 4, 0). Children are counted from 0, so with two of them
// index 2 is refused.
TEST_F(SceneTest, TransformsComposeAndKeepTheirWorldPlacement) {
  Lua(R"lua(
    local parent, child = SceneObject.New("P").transform, SceneObject.New("C").transform
    parent.localPosition = Vector3.New(10, 0, 0)
    parent.localScale = Vector3.New(2, 2, 2)
    parent.localEulerAngles = Vector3.New(0, 0, -270)
    equal(parent.localEulerAngles.z, 90)
    child.position = Vector3.New(10, 4, 0)
    child:SetParent(parent)
    near(child.localPosition.x, 2)
    near(child.localScale.y, 0.5)
    near(child.localEulerAngles.z, 270)
    parent.localPosition = Vector3.New(0, 0, 0)
    near(child.position.x, 0)
    near(child.position.y, 4)

    equal(parent.sceneObject:Find("C"), child.sceneObject)
    equal(SceneObject.Find("P/C"):GetComponent(Transform), child)
    fails("child of itself", parent.SetParent, parent, child)
    local second = SceneObject.New("D").transform
    second:SetParent(parent)
    second:SetAsFirstSibling()
    equal(parent:GetChild(1), child)
    fails("has no child 2", parent.GetChild, parent, 2)
    second.sceneObject:Destroy()
    fails("the parent has been destroyed", child.SetParent, child, second)
    equal(SceneObject.Find("Scripts"):GetComponent(Behaviour).enabled, true)
  )lua");
}

TEST_F(SceneTest, ACopyPointsInsideItselfAndWakesWithItsValues) {
  const auto outside = SceneObject::NewTemplate("Row");
  const auto view = Build(R"(
    name: View
    components:
      - Links:
          slots: [{name: in, target: !node Body/Leaf}, {<<: {name: out}, target: !asset Row.view}]
          peer: !node Body
    children:
      - name: Body
        active: false
        transform: {localPosition: [1, 2, 3]}
        components: [Links: {peer: !node ""}]
        children: [name: Leaf]
  )",
                          [&](std::string_view, const TypeInfo&) { return outside; });
  // The template has two slots by now, yet none were there for an OnWake to count.
  EXPECT_EQ(view->GetComponent<Links>()->slotsAtWake, 0);

  const auto copy = SceneObject::Instantiate(*view);
  const auto links = copy->GetComponent<Links>();
  EXPECT_EQ(copy->name, "View(Clone)");
  EXPECT_EQ(links->slotsAtWake, 2);
  // References to nodes inside the template are turned to the copy's own nodes, while the asset
  // outside it stays the same object.
  EXPECT_EQ(links->slots[0].target, copy->Find("Body/Leaf"));
  EXPECT_EQ(links->slots[1].target, outside);
  EXPECT_EQ(links->slots[1].name, "out");
  // The root points to Body and Body points back, so two hops must end at the copy's root and not
  // at the template's.
  EXPECT_EQ(links->peer->peer, links);
  EXPECT_FALSE(copy->Find("Body/Leaf")->IsActiveInHierarchy());
  EXPECT_EQ(copy->Find("Body")->GetTransform().LocalPosition(), Vector3(1, 2, 3));
}

TEST_F(SceneTest, ABadTemplateNamesItsFileLineAndFault) {
  // Pairs of a template and a part of its error. The last one uses an alias inside its own anchor,
  // which would repeat without end.
  const std::pair<const char*, const char*> cases[] = {
      {"components: [Nothing: {}]", "a.view: line 1: Nothing: there is no component class"},
      {"components:\n  - Links: {per: 1}", "line 2: per: Links has no such field; it has enabled"},
      {"components: [Links: {peer: !node X}]", "there is no node 'X'"},
      {"components: [Links: {peer: !asset X}]", "there is no asset 'X'"},
      {"components: [Links: {peer: !node A}]\nchildren: [name: A]", "'A' has no Links"},
      {"childs: []", "childs: a node has name,"},
      {"children: &a [{children: *a}]", "nested or repeated too much"},
  };
  for (const auto& test : cases) {
    EXPECT_THAT(ErrorFrom([&] { Build(test.first); }), HasSubstr(test.second));
  }
}

}  // namespace
}  // namespace Testing
