/*
 * Plays one small hero through the animator, a timeline, skeleton animations, particle effects and
 * mesh colours. The fixture writes the clips and the assets that refer to them, then spawns the
 * hero and attaches listeners that record the names of events. Each test advances time with `pass`
 * and compares fields and recorded notes. Reading the notes also empties them, so a check covers
 * just the time since the previous one. Tests that do not need the animator turn it off first,
 * which keeps the looping idle clip's events out of their notes.
 */
#include "tests/support/motion_fixture.h"

namespace Testing {
namespace {

class AnimationTest : public MotionTest {
 protected:
  AnimationTest() {
    // The last keys put the clip's length at 1 second. The infinite tangent on Dust holds 0 until
    // the key at 0.8 switches it to 1. No node is called Missing, so that track must be ignored
    // without harm. The events are listed out of order, but have to be raised by time: leave at 0,
    // land at 1.
    project.Write("assets/Hero/Jump.asset", R"(
AnimationClip:
  tracks:
    - {path: Body, component: Transform, field: localPosition.y, curve: {keys: [[0, 0], [1, 10]]}}
    - {path: Body, component: SpriteRenderer, field: color.a, curve: {keys: [[0, 1], [1, 0]]}}
    - {path: Dust, field: active, curve: {keys: [[0, 0, inf], [0.8, 1]]}}
    - {path: Missing, component: Transform, field: localScale.x, curve: {keys: [[0, 1]]}}
  events:
    - {time: 1, function: DispatchEvent, parameter: land}
    - {time: 0, function: DispatchEvent, parameter: leave}
)");
    project.Write("assets/Hero/Idle.asset", R"(
AnimationClip: {length: 0.5, loop: true, events: [{time: 0.25, function: DispatchEvent, parameter: blink}]}
)");
    // Jump hands over to idle when it ends, so no script has to switch back.
    project.Write("assets/Hero/Moves.asset", R"(
AnimatorController:
  layers:
    - states:
        - {name: idle, clip: !asset Hero/Idle.asset}
        - {name: jump, clip: !asset Hero/Jump.asset, next: idle}
)");
    // The clip starts at 0.5 and lasts 1 second, which makes the timeline 1.5 seconds long.
    project.Write("assets/Hero/Intro.asset", R"(
TimelineAsset: {clips: [{start: 0.5, clip: !asset Hero/Jump.asset}]}
)");
    project.Write("assets/Hero/Bones.asset", R"(
SkeletonData:
  animations:
    - {name: run, duration: 0.5, events: [{time: 0.2, name: step}]}
    - {name: die, duration: 2}
)");
    // Shadow is pulled to the weighted mean of Body, with the default weight 1, and Dust, with
    // weight 3. With Body at a height of 4 and Dust at 0 it stands at 4 / 4 = 1.
    project.Write("assets/Hero/Hero.view", R"(
components:
  - Animator: {controller: !asset Hero/Moves.asset}
  - TimelineDirector: {timeline: !asset Hero/Intro.asset, playOnWake: false}
  - AnimationEventStub: {}
children:
  - {name: Body, components: [SpriteRenderer: {}]}
  - {name: Dust}
  - name: Shadow
    components:
      - PositionConstraint:
          {constraintActive: true, sources: [{transform: !node Body}, {transform: !node Dust, weight: 3}]}
)");
  }

  void SetUp() override {
    MotionTest::SetUp();
    // "land" is registered twice on purpose of the check that a later listener takes the place of
    // the earlier one: "replaced" must not appear in any note.
    Lua(R"lua(
      hero = spawn("Hero/Hero.view")
      animator, stub = hero:GetComponent(Animator), hero:GetComponent(AnimationEventStub)
      body = hero:Find("Body").transform
      stub:AddListener("land", note("replaced"))
      for _, name in ipairs({"leave", "land", "blink"}) do stub:AddListener(name, note(name)) end
    )lua");
  }
};

TEST_F(AnimationTest, AnAnimatorDrivesFieldsAndRaisesEvents) {
  // 1.5 seconds of the half-second idle loop pass its event at 0.25, 0.75 and 1.25, hence three
  // blinks. At 0.4 of the jump the height is 4 and the alpha 0.6. Syncing returns 1 while the
  // current state, jump, is not in the list, and 0 once it is, after which the twin stands in the
  // same state at the same time. The final listener destroys the hero during the event at time 0,
  // so "land" must not follow.
  Lua(R"lua(
    pass(1.5, 1.5)
    equal(notes(), "blink blink blink")
    animator:Play("jump")
    pass(0.4)
    at(body.localPosition, 0, 4)
    at(hero:Find("Shadow").transform.position, 0, 1)
    near(body:GetComponent(SpriteRenderer).color.a, 0.6)
    equal(hero:Find("Dust").activeSelf, false)

    local twin = SceneObject.Instantiate(hero)
    local other = twin:GetComponent(Animator)
    equal(Utility.SyncAnimatorState(animator, other, {"idle"}, 0), 1)
    equal(Utility.SyncAnimatorState(animator, other, {"idle", "jump"}, 0), 0)
    local state, time = other:GetCurrentState()
    equal(state, "jump")
    near(time, 0.4)

    stub:RemoveListener("blink")
    pass(1)
    equal(notes(), "leave land")
    equal(animator:GetCurrentState(), "idle")
    equal(hero:Find("Dust").activeSelf, true)

    stub:AddListener("leave", function() hero:Destroy() end)
    animator:Play("jump")
    pass(2, 2)
    equal(notes(), "")
  )lua");
}

TEST_F(AnimationTest, ATimelinePlaysItsClipsAndStops) {
  // After 0.7 s the clip is 0.2 s in, so the height is 2, and five seconds of pause must not
  // change that. The remaining 0.8 s reach the end at 1.5, where the last pose stays and the
  // director stops by itself.
  Lua(R"lua(
    animator.enabled = false
    local director = hero:GetComponent(TimelineDirector)
    equal(director.timeline.duration, 1.5)
    director:Play()
    pass(0.7)
    director:Pause()
    pass(5)
    at(body.localPosition, 0, 2)
    director:Resume()
    pass(0.8)
    at(body.localPosition, 0, 10)
    equal(notes(), "leave land")
    equal(director.isPlaying, false)
  )lua");
}

TEST_F(AnimationTest, ScriptsWaitForSkeletons) {
  // Waiting with nothing playing calls back at once. An unknown animation returns nil and leaves
  // the current one running. Both waits fire once: 1.2 s cover two laps of 0.5 s and pass the step
  // event again at 0.7, yet only a single "step" and "lap" are noted. A pending wait is also
  // released when another animation replaces the one it was for, and when the skeleton is
  // destroyed.
  Lua(R"lua(
    animator.enabled = false
    local data = asset("Hero/Bones.asset", SkeletonData)
    for _, class in ipairs({SkeletalAnimation, SkeletalUIAnimation}) do
      local skeleton = SceneObject.New():AddComponent(class)
      equal(skeleton:HasAnimation("run"), false)
      fails("no animation state", skeleton.WaitForAnimationComplete, skeleton, print)
      skeleton.skeletonData = data
      skeleton:WaitForAnimationComplete(note("idle"))
      equal(notes(), "idle")

      local entry = skeleton:PlayAnimation("run", true)
      equal(skeleton:PlayAnimation("fly", true), nil)
      equal(skeleton.state:GetCurrent(0), entry)
      skeleton:WaitForAnimationComplete(note("lap"))
      skeleton:WaitForAnimationEvent("step", note("step"))
      skeleton:WaitForAnimationEvent("jump", note("never"))
      pass(0.4)
      equal(notes(), "step")
      pass(0.8)
      equal(notes(), "lap")

      skeleton:WaitForAnimationComplete(note("replaced"))
      skeleton:PlayAnimation("die", false)
      skeleton:WaitForAnimationComplete(note("destroyed"))
      pass(0.1)
      equal(notes(), "replaced")
      if class == SkeletalUIAnimation then
        equal(skeleton.startingAnimation, "die")
        equal(skeleton:GetAnimationDuration("die"), 2)
        equal(skeleton:GetAnimationDuration("fly"), 0)
        Utility.SetSkeletalUIAlpha(skeleton.sceneObject, 0.5)
        equal(skeleton.color, Color.New(1, 1, 1, 0.5))
      end
      skeleton:Destroy()
      pass(0.1)
      equal(notes(), "destroyed")
      equal(class.HasAnimation(skeleton, "run"), false)
    end
  )lua");
}

// For particles, a transform is not accepted in place of its object: setting X to 9 through it
// changes nothing, and its duration reads 0. An object without particles calls back at once. For
// the effect, the root system has stopped by 1.9 s, but the callback waits until 2 s, the lifetime
// in its child Long. The inactive child with lifetime 9 does not prolong the wait.
TEST_F(AnimationTest, ParticlesAndMeshes) {
  // For meshes, a single colour goes to the first material alone, which is why the second stays
  // blue, while a list must have one entry per material. The fade calls back once for each
  // material, hence "faded faded". Colours are changed on the renderer's own copies, so the shared
  // material keeps its alpha of 0.25.
  Lua(R"lua(
    animator.enabled = false
    local P, effect = ParticleUtility, view[[
      components: [ParticleSystem: {startLifetime: 1, duration: 0.5, playOnWake: false}, ParticleRenderer: {}]
      children:
        - {name: Long, components: [ParticleSystem: {startLifetime: 2}]}
        - {name: Off, components: [ParticleSystem: {startLifetime: 9}]}
    ]]
    effect:Find("Off"):SetActive(false)
    local system, material = effect:GetComponent(ParticleSystem), Material.New("m")
    P.SetParticleScale(effect, Vector3.New(2, 3, 4))
    P.SetParticleScaleY(system, 5)
    P.SetParticleScaleX(effect.transform, 9)
    at(system.shapeScale, 2, 5, 4)
    equal(P.GetDuration(effect.transform), 0)
    equal(P.GetLoop(nil), false)
    P.SetLoop(effect, false)
    P.SetTrailRenderMaterial(effect, material)
    Utility.Set3DParticlesOrder(effect, 7)
    equal(effect:GetComponent(ParticleRenderer).trailMaterial, material)
    equal(effect:GetComponent(ParticleRenderer).sortingOrder, 7)

    Utility.PlayParticles(hero, note("none"))
    Utility.PlayParticles(effect, note("over"))
    equal(notes(), "none")
    pass(1.4)
    assert(system.isPlaying)
    pass(0.5)
    equal(notes() .. tostring(system.isPlaying), "false")
    pass(0.1)
    equal(notes(), "over")

    local tinted, plain = Material.New("t"), Material.New("p")
    tinted:SetColor("_TintColor", Color.New(1, 1, 1, 0.25))
    local mesh = hero:AddComponent(MeshRenderer)
    mesh.sharedMaterials = {tinted, plain}
    equal(table.concat(Utility.GetMeshMaterialColors(hero), " "), "0.25 0")
    local red, blue = Color.New(1, 0, 0, 1), Color.New(0, 0, 1, 1)
    Utility.SetMeshRenderColor(hero, {blue, blue})
    Utility.SetMeshRenderColor(hero, red)
    fails("has 2 materials", Utility.SetMeshRenderColor, hero, {red, red, red})
    fails("has 2 materials", Utility.MeshRendererFade, hero, {1}, 1)
    Utility.MeshRendererFade(hero, {0.5, 0}, 1, note("faded"))
    pass(1)
    equal(notes(), "faded faded")
    equal(mesh.materials[1]:GetColor("_TintColor"), Color.New(1, 0, 0, 0.5))
    equal(mesh.materials[2]:GetColor("_Color"), Color.New(0, 0, 1, 0))
    equal(tinted:GetColor("_TintColor").a, 0.25)
  )lua");
}

}  // namespace
}  // namespace Testing
