/*
 * Checks keyframe curves on their own, then clip playback on a small rig stepped by hand. The
 * fixture builds a root with a child named "Arm", and Slide makes clips that move that child, so
 * most playback tests read the blended result from the arm's local x. A test adds clips to the
 * Animation component, starts them, steps the engine and compares the pose, the weights or what
 * counts as playing. Steps of 0.25 s are exact in binary, so clips reach their ends on a known
 * step.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A one-second clip moving child "Arm" along x from 0 to 1.
AnimationClipPtr Slide(const std::string& name, WrapMode mode = WrapMode::Once, float to = 1) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->wrapMode = mode;
  // The track finds its target by the child's name. The first list holds position keys and the
  // second rotation keys; lists left empty leave that part of the pose alone.
  clip->tracks.push_back({"Arm", {{0, vec3(0)}, {1, vec3(to, 0, 0)}}, {}, {}});
  // Comes after the track is added, since the length is worked out from the keys: the last one, at
  // 1 s, gives a length of 1.
  clip->RecalculateLength();
  return clip;
}

class AnimationTest : public ::testing::Test {
 protected:
  // The system is added before any object is made, and the arm exists before the Animation
  // component does, so clips added later can find it by name. Both pointers are borrowed; the
  // fixture does not delete them.
  AnimationTest() {
    engine.AddSystem<AnimationSystem>();
    GameObject* root = GameObject::Create("Rig");
    arm = GameObject::Create("Arm", root->transform())->transform();
    anim = root->AddComponent<Animation>();
  }
  float ArmX() const { return arm->localPosition().x; }

  Engine engine;
  Transform* arm = nullptr;
  Animation* anim = nullptr;
};

TEST(AnimationCurve, HermiteThroughKnownPointsAndClampedOutside) {
  const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // A curve without keys evaluates to 0. The ease curve follows 3t² - 2t³ between its flat ends:
  // at 0.25 that is 0.1875 - 0.03125 = 0.15625, where a straight line would give 0.25.
  const AnimationCurve empty;
  struct Case {
    const AnimationCurve* curve;
    float time, expected;
  } cases[] = {
      {&linear, -1, 0},   {&linear, 0, 0},  {&linear, 0.5f, 1}, {&linear, 1, 2},   {&linear, 2, 4},
      {&linear, 5, 4},    {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f}, {&ease, 2, 1}, {&empty, 1, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << "t=" << c.time;
}

TEST(AnimationCurve, KeysStayInTimeOrder) {
  AnimationCurve curve;
  curve.AddKey(1, 10);
  curve.AddKey(0, 0);
  // AddKey returns the key's place in time order, not in order of adding. The key at 0.5 goes
  // between those at 0 and 1, so it gets index 1 although it was added third.
  const int index = curve.AddKey(0.5f, 3);
  EXPECT_EQ(index, 1);
  ASSERT_EQ(curve.length(), 3);
  EXPECT_FLOAT_EQ(curve.keys()[0].time, 0);
  EXPECT_FLOAT_EQ(curve.keys()[2].value, 10);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3);
}

// PingPong runs back on every second pass: 1.25 s is 0.25 into the way back, so x is 0.75, and
// 2.25 s is going forward again at 0.25. Once and ClampForever both hold the end pose, but only
// ClampForever still counts as playing.
TEST_F(AnimationTest, WrapModesMapTimeAsExpected) {
  struct Case {
    WrapMode mode;
    float time;
    float expectedX;
    bool playing;
  } cases[] = {
      {WrapMode::Once, 0.25f, 0.25f, true},        {WrapMode::Once, 1.5f, 1.0f, false},
      {WrapMode::Loop, 1.25f, 0.25f, true},        {WrapMode::Loop, 2.5f, 0.5f, true},
      {WrapMode::PingPong, 1.25f, 0.75f, true},    {WrapMode::PingPong, 2.25f, 0.25f, true},
      {WrapMode::ClampForever, 3.0f, 1.0f, true},
  };
  for (const Case& c : cases) {
    auto* state = anim->AddClip(Slide("slide"));
    // The clip itself says Once, so playback has to follow the mode set on the state.
    state->wrapMode = c.mode;
    anim->Play("slide");
    // Steps of 0.25 s reach the time exactly.
    const int steps = static_cast<int>(c.time / 0.25f + 0.5f);
    // Adding 0.5 before the cast rounds to the nearest count: 2.25 s gives int(9.5), which is 9
    // steps.
    engine.StepFrames(steps, 0.25);
    EXPECT_NEAR(ArmX(), c.expectedX, 1e-4f) << "mode " << static_cast<int>(c.mode) << " t " << c.time;
    EXPECT_EQ(anim->IsPlaying("slide"), c.playing) << "mode " << static_cast<int>(c.mode) << " t " << c.time;
    anim->Stop();
  }
}

TEST_F(AnimationTest, OnceClipStopsPlayingAtItsEndAndSpeedScalesTime) {
  auto* state = anim->AddClip(Slide("slide"));
  // At speed 2 a step of 0.25 s moves the clip by 0.5 s, so the second step lands exactly on its
  // end. Reaching the end is enough to stop it; it need not be passed.
  state->speed = 2;
  anim->Play("slide");
  engine.Step(0.25);
  EXPECT_NEAR(ArmX(), 0.5f, 1e-4f);
  EXPECT_TRUE(anim->IsPlaying());
  engine.Step(0.25);
  EXPECT_NEAR(ArmX(), 1.0f, 1e-4f);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_FALSE(anim->IsPlaying("slide"));
}

TEST_F(AnimationTest, CrossFadeMovesWeightsOverTheFadeTime) {
  anim->AddClip(Slide("a", WrapMode::Loop));
  anim->AddClip(Slide("b", WrapMode::Loop));
  anim->Play("a");
  anim->CrossFade("b");  // default 0.3 s
  // Half of the 0.3 s fade gives each clip half the weight.
  engine.Step(0.15);
  EXPECT_NEAR(anim->GetState("a")->weight, 0.5f, 1e-4f);
  EXPECT_NEAR(anim->GetState("b")->weight, 0.5f, 1e-4f);
  engine.Step(0.15);
  EXPECT_NEAR(anim->GetState("b")->weight, 1.0f, 1e-4f);
  // The clip loops and would never end by itself, so it is the finished fade that stops it.
  EXPECT_FALSE(anim->IsPlaying("a"));
  EXPECT_TRUE(anim->IsPlaying("b"));
}

TEST_F(AnimationTest, CrossFadeBlendsPoses) {
  anim->AddClip(Slide("left", WrapMode::ClampForever, -1));
  anim->AddClip(Slide("right", WrapMode::ClampForever, 1));
  anim->Play("left");
  // Four steps bring "left" to its end. ClampForever keeps it playing there, so it still has a
  // pose to give to the blend.
  engine.StepFrames(4, 0.25);
  anim->CrossFade("right", 1);
  // After 0.5 s of a 1 s fade the weights are equal: 0.5 * -1 + 0.5 * 0.5 = -0.25.
  engine.StepFrames(2, 0.25);
  // Half each: "left" held at its end (-1), "right" halfway through (0.5).
  EXPECT_NEAR(ArmX(), -0.25f, 1e-3f);
}

TEST_F(AnimationTest, QueuedClipsPlayInOrderAfterTheCurrentOne) {
  anim->AddClip(Slide("first"));
  anim->AddClip(Slide("second"));
  anim->AddClip(Slide("third"));
  anim->Play("first");
  anim->PlayQueued("second");
  anim->PlayQueued("third");
  engine.StepFrames(2, 0.25);
  EXPECT_TRUE(anim->IsPlaying("first"));
  // This step brings "first" to exactly 1 s, and "second" must have taken over by the end of that
  // same step. "third" waits for "second", not merely for the clip that was playing when it was
  // queued.
  engine.StepFrames(2, 0.25);
  EXPECT_TRUE(anim->IsPlaying("second"));
  EXPECT_FALSE(anim->IsPlaying("third"));
  engine.StepFrames(4, 0.25);
  EXPECT_TRUE(anim->IsPlaying("third"));
  engine.StepFrames(4, 0.25);
  EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationTest, QueueWhileNothingPlaysStartsAtOnce) {
  anim->AddClip(Slide("idle", WrapMode::Loop));
  anim->PlayQueued("idle");
  // Checked before any step, so the start cannot wait for the next frame.
  EXPECT_TRUE(anim->IsPlaying("idle"));
}

TEST_F(AnimationTest, SampleAppliesThePoseWithoutAdvancing) {
  auto* state = anim->AddClip(Slide("slide"));
  anim->Play("slide");
  // Time is set by hand and the engine is not stepped, so the pose can come only from Sample.
  state->time = 0.75f;
  anim->Sample();
  EXPECT_NEAR(ArmX(), 0.75f, 1e-4f);
  EXPECT_FLOAT_EQ(state->time, 0.75f);
}

TEST_F(AnimationTest, MissingBoneAndUnknownClipAreLoggedOnceAndHarmless) {
  LogCapture log;
  // Forgets which once-only warnings were already given, so the counts below do not depend on
  // earlier tests.
  Log::ResetOnce();
  // A copy, so that another track can be added to what Slide built.
  auto clip = std::make_shared<AnimationClip>(*Slide("ghost"));
  clip->tracks.push_back({"NoSuchBone", {{0, vec3(5)}, {1, vec3(5)}}, {}, {}});
  anim->AddClip(clip);
  anim->AddClip(clip);
  EXPECT_EQ(log.Count(LogLevel::Warning, "NoSuchBone"), 1);
  anim->Play("ghost");
  engine.StepFrames(2, 0.25);
  EXPECT_NEAR(ArmX(), 0.5f, 1e-4f);  // the bound track still plays

  anim->CrossFade("nothing");
  anim->CrossFade("nothing");
  EXPECT_EQ(log.Count(LogLevel::Warning, "nothing"), 1);
  EXPECT_TRUE(anim->IsPlaying("ghost"));
}

TEST_F(AnimationTest, RotationsBlendSpherically) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "turn";
  clip->tracks.push_back({"Arm", {}, {{0, math::kIdentity}, {1, math::Euler(0, 90, 0)}}, {}});
  clip->RecalculateLength();
  anim->AddClip(clip);
  anim->Play("turn");
  // Half a second is halfway through the turn of 90 degrees, so 45 is expected. The result is
  // compared by the angle between the rotations, not component by component.
  engine.StepFrames(2, 0.25);
  EXPECT_NEAR(math::Angle(arm->localRotation(), math::Euler(0, 45, 0)), 0.0f, 0.1f);
}

}  // namespace
}  // namespace engine
