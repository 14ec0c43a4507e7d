// Routes and their tools: the heading angle, numeric waypoint order, the timed spline laid
// through a route and sampled exactly at its points, and the patrol along a route.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/animals/Animal.h"
#include "game/animals/AngleDifference.h"
#include "game/animals/SplineInterpolator.h"
#include "game/animals/WayPoint.h"
#include "game/animals/WayPointManager.h"

using namespace engine;

namespace {

// `p` is a world position: it is set after parenting, so a waypoint nested under another still
// lands exactly where the test says.
GameObject* At(const std::string& name, const vec3& p, Transform* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform()->SetPosition(p);
  return o;
}

std::vector<std::string> Names(const std::vector<Transform*>& ts) {
  std::vector<std::string> out;
  for (const Transform* t : ts) out.push_back(t->name());
  return out;
}

// The expected values are the origin's heading minus the bearing of the target. An object at (5,
// 0, 0) has bearing 90, so heading 0 gives -90 and heading 90 gives 0; a positive result at
// heading 0 means the target is to the left. The -225 case points the same way as 135, so callers
// must not count on getting the shorter arc.
TEST(AngleDifference, SignedHeadingAngleToAnotherObject) {
  Engine engine;
  GameObject* origin = At("origin", vec3(0));
  GameObject* other = At("other", vec3(0));
  struct Case {
    vec3 other;
    float heading;
    float expected;
  } cases[] = {
      {{0, 0, 5}, 0, 0}, {{-5, 0, 0}, 0, 90}, {{5, 0, 0}, 0, -90},
      {{5, 0, 0}, 90, 0},    // turned to face it
      {{0, 0, -5}, 0, -180},  // straight behind: wrapped down once, never below -180 by it
      {{-5, 0, -5}, 0, -225},  // not wrapped upwards: the larger arc, as the walkers steer
  };
  for (const Case& c : cases) {
    other->transform()->SetPosition(c.other);
    origin->transform()->SetRotation(math::Euler(0, c.heading, 0));
    EXPECT_NEAR(AngleDifference::GetAngleOfTransformToSelf(other->transform(), origin->transform(), false), c.expected, 1e-3f)
        << c.other.x << "," << c.other.z << " heading " << c.heading;
  }
  LogCapture log;
  // The last argument asks for the log line, which the loop above leaves off. A null target yields
  // 0, which a caller cannot tell from "straight ahead".
  AngleDifference::GetAngleOfTransformToSelf(other->transform(), origin->transform(), true);
  EXPECT_TRUE(log.Contains("angle orgin origin to other : "));
  EXPECT_EQ(AngleDifference::GetAngleOfTransformToSelf(nullptr, origin->transform(), false), 0);
}

TEST(WayPointManager, CollectsDescendantsByNumericName) {
  Engine engine;
  GameObject* holder = GameObject::Create("Route");
  // Created out of order on purpose. Sorted as text, "10" would come before "2"; only comparing by
  // value gives 1, 2, 3, 10.
  for (const char* n : {"10", "2", "1"}) At(n, vec3(0), holder->transform());
  At("3", vec3(0), holder->transform()->Find("2"));  // a grandchild counts too
  auto* m = holder->AddComponent<WayPointManager>();
  EXPECT_EQ(Names(m->GetTransforms()), (std::vector<std::string>{"1", "2", "3", "10"}));
  EXPECT_EQ(m->SplineSoftnessFactor, 12);

  LogCapture log;
  // A child whose name is no number is left out with one warning, and the other four still come
  // back.
  At("gate", vec3(0), holder->transform());
  EXPECT_EQ(m->GetTransforms().size(), 4u);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"gate\""), 1);
}

// Blanks around the number are accepted, blanks inside it are not. The lowest int32_t value
// parses, while 2147483648, one past the highest, is refused rather than wrapped. What `n` holds
// after a refusal is not checked here, so look at the result first.
TEST(WayPointManager, ReadsNamesAsSignedWholeNumbers) {
  struct Case {
    const char* name;
    bool ok;
    int32_t value;
  } cases[] = {{"7", true, 7},          {"  42 ", true, 42},    {"+3", true, 3},   {"-4", true, -4},
               {"-2147483648", true, INT32_MIN}, {"2147483648", false, 0}, {"", false, 0}, {" ", false, 0},
               {"-", false, 0},         {"1a", false, 0},       {"1 2", false, 0}, {"0x10", false, 0}};
  for (const Case& c : cases) {
    int32_t n = -99;
    EXPECT_EQ(WayPointManager::ParseWayPointNumber(c.name, n), c.ok) << '"' << c.name << '"';
    if (c.ok) {
      EXPECT_EQ(n, c.value) << c.name;
    }
  }
}

TEST(WayPointManager, LaysTheSplineOverTheDuration) {
  Engine engine;
  GameObject* holder = GameObject::Create("Route");
  std::vector<Transform*> points;
  for (int i = 0; i < 5; ++i) points.push_back(At(std::to_string(i), vec3(i * 2, 0, (i % 2) * 3), holder->transform())->transform());
  auto* spline = holder->AddComponent<SplineInterpolator>();
  auto* m = holder->AddComponent<WayPointManager>();
  engine.Step(0.02);
  EXPECT_EQ(m->mSplineInterp.Get(), spline);

  // The 10 seconds are split evenly over the segments. Five open points have four segments of 10 /
  // 4 = 2.5 s, ending on the last point. Closed, the way back to the first point is a fifth
  // segment, so each takes 10 / 5 = 2 s: the last point falls at 8 and the end time stays 10.
  struct Case {
    bool closed;
    std::vector<float> times;
    float end;
  } cases[] = {{false, {0, 2.5f, 5, 7.5f, 10}, 10}, {true, {0, 2, 4, 6, 8}, 10}};
  for (const Case& c : cases) {
    m->CloseSpline = c.closed;
    ASSERT_TRUE(m->SetupSplineInterpolator(spline, points));
    ASSERT_EQ(spline->points().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
      EXPECT_FLOAT_EQ(spline->points()[i].time, c.times[i]);
      EXPECT_EQ(spline->points()[i].ease, vec2(0, 1));
    }
    EXPECT_EQ(spline->closed(), c.closed);
    EXPECT_FLOAT_EQ(spline->endTime(), c.end);
  }

  LogCapture log;
  m->CloseSpline = false;
  // A single point has no segment while the route is open, so it is refused. Closing adds a
  // segment from the point back to itself, which is enough.
  EXPECT_FALSE(m->SetupSplineInterpolator(spline, {points[0]}));
  m->CloseSpline = true;
  EXPECT_TRUE(m->SetupSplineInterpolator(spline, {points[0]}));
  EXPECT_FALSE(m->SetupSplineInterpolator(spline, {}));
  EXPECT_FALSE(m->SetupSplineInterpolator(nullptr, points));
}

TEST(SplineInterpolator, PassesThroughEveryPointExactlyAtItsTime) {
  Engine engine;
  auto* spline = GameObject::Create("Path")->AddComponent<SplineInterpolator>();
  // Uneven values let rounding show. The comparisons at the points are exact, so a curve that only
  // came very close to them would fail.
  const vec3 positions[] = {{0.1f, 0, 0}, {3.3f, 1.7f, 0.2f}, {7, -2, 5.5f}, {1.25f, 0.5f, 9}};
  const float times[] = {0.3f, 1.7f, 2.9f, 4.45f};
  for (bool closed : {false, true}) {
    // Reset reopens the spline for building; without it the second pass would have its points
    // refused, because interpolation has already started.
    spline->Reset();
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(spline->AddPoint(positions[i], math::Euler(10.0f * i, 37.0f * i, 0), times[i], {0.2f, 0.7f}));
    }
    if (closed) {
      ASSERT_TRUE(spline->AutoClose(6));
    }
    ASSERT_TRUE(spline->StartInterpolation());
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(spline->GetPosition(times[i]), positions[i]) << i;
      EXPECT_EQ(spline->GetRotation(times[i]), math::Normalized(math::Euler(10.0f * i, 37.0f * i, 0))) << i;
    }
    // Before the start: the first point; after the end, the last (open) or round again (closed).
    EXPECT_EQ(spline->GetPosition(6), closed ? positions[0] : positions[3]);
    if (!closed) {
      EXPECT_EQ(spline->GetPosition(-5), positions[0]);
    }
    // The closed path runs from 0.3 to 6, a lap of 5.7 s. Time 6 + 2.6 = 8.6 is therefore one lap
    // after 2.9 and must give the same position.
    if (closed) {
      EXPECT_EQ(spline->GetPosition(6 + (times[2] - 0.3f)), spline->GetPosition(times[2]));
    }
    // Between points it moves on smoothly: no jump across a point.
    EXPECT_LT(math::Magnitude(spline->GetPosition(times[1] - 1e-3f) - spline->GetPosition(times[1] + 1e-3f)), 0.05f);
  }
}

// The order is Reset, then AddPoint with strictly rising times, optionally AutoClose, then
// StartInterpolation. A refused start leaves the spline open for building, so the second point can
// still be added after it. Refused points are not stored, which is why two remain at the end.
TEST(SplineInterpolator, AcceptsPointsOnlyWhileBeingBuilt) {
  Engine engine;
  LogCapture log;
  auto* spline = GameObject::Create("Path")->AddComponent<SplineInterpolator>();
  EXPECT_FALSE(spline->AddPoint(vec3(0), math::kIdentity, 0, {0, 1}));  // before a reset
  spline->Reset();
  EXPECT_TRUE(spline->AddPoint(vec3(0), math::kIdentity, 0, {0, 1}));
  EXPECT_FALSE(spline->AddPoint(vec3(1), math::kIdentity, 0, {0, 1}));  // time not after the last
  EXPECT_FALSE(spline->StartInterpolation());                             // one point, open
  EXPECT_TRUE(spline->AddPoint(vec3(1), math::kIdentity, 1, {0, 1}));
  // The closing time has to lie after the last point, which is itself at 1.
  EXPECT_FALSE(spline->AutoClose(1));
  EXPECT_TRUE(spline->StartInterpolation());
  EXPECT_FALSE(spline->AddPoint(vec3(2), math::kIdentity, 2, {0, 1}));  // started
  EXPECT_EQ(spline->points().size(), 2u);
  // An even pace on a straight pair of points: halfway in time is halfway along.
  EXPECT_NEAR(spline->GetPosition(0.5f).x, 0.5f, 1e-5f);
}

// The expected values fit a speed that rises evenly until ease.x, holds until ease.y, then falls
// evenly to zero. With {0.5, 0.5} the peak speed is 2, so at u = 0.25 the distance is 2 * 0.25 *
// 0.25 / (2 * 0.5) = 0.125. {0, 1} has no ramps and gives an even pace.
TEST(SplineInterpolator, EaseStartsAndEndsAtRestAndCoversTheSegment) {
  struct Case {
    vec2 ease;
    float u, expected;
  } cases[] = {{{0, 1}, 0.25f, 0.25f}, {{0, 1}, 0.5f, 0.5f}, {{0.5f, 0.5f}, 0.5f, 0.5f}, {{0.5f, 0.5f}, 0.25f, 0.125f},
               {{0.2f, 0.8f}, 1, 1},    {{0.2f, 0.8f}, 0, 0},   {{1, 1}, 0.5f, 0.25f}};
  for (const Case& c : cases) EXPECT_NEAR(SplineInterpolator::Ease(c.u, c.ease), c.expected, 1e-5f);
  // Progress must not run backwards anywhere, including where the ramps meet the steady part; the
  // small slack is for float rounding.
  for (float u = 0; u < 1; u += 0.01f) {
    EXPECT_LE(SplineInterpolator::Ease(u, {0.3f, 0.6f}), SplineInterpolator::Ease(u + 0.01f, {0.3f, 0.6f}) + 1e-6f);
  }
}

class Patrol : public ::testing::Test {
 protected:
  Animal* Make(const std::vector<std::pair<const char*, vec3>>& points, const vec3& start) {
    GameObject* route = GameObject::Create("Route");
    for (const auto& [name, p] : points) At(name, p, route->transform())->AddComponent<WayPoint>();
    return At("Horse", start)->AddComponent<Animal>([&](Animal& a) { a.wayPoints = route->transform(); });
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest step: 0.02 has no exact binary form, so plain truncation
    // could lose a frame.
    for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) engine.Step(0.02);
  }
  Engine engine;
};

TEST_F(Patrol, VisitsTheWaypointsInHierarchyOrderAtItsSpeed) {
  // Names out of order: the route is the hierarchy's order.
  Animal* a = Make({{"9", {0, 0, 0}}, {"1", {6, 0, 0}}, {"5", {6, 0, 6}}}, vec3(0));
  EXPECT_EQ(Names(a->GetWayPointTransforms()), (std::vector<std::string>{"1", "5", "9"}));
  // Records the index being left, so an entry means that waypoint was reached. A lap is 6 + 6 +
  // 8.5 m, so two laps take about 14 s at 3 m/s and the 900 steps, 18 s, leave room for turning.
  std::vector<int> visited;
  for (int i = 0; i < 900; ++i) {
    const int before = a->currentWaypoint;
    engine.Step(0.02);
    // Past the last index it waits one frame before starting again at 0.
    if (a->currentWaypoint != before && before < 3) visited.push_back(before);
  }
  ASSERT_GE(visited.size(), 6u);
  EXPECT_EQ(std::vector<int>(visited.begin(), visited.begin() + 6), (std::vector<int>{0, 1, 2, 0, 1, 2}));
  // Straight from A to B at 3 m/s: two seconds for 6 m, give or take the turn.
  Animal* walker = Make({{"a", {0, 0, 0}}, {"b", {0, 0, 30}}}, vec3(0, 0, -0.1f));
  Run(1.0);
  EXPECT_NEAR(walker->transform()->position().z, -0.1f + 3, 0.1f);
}

TEST_F(Patrol, LeavesAFirstWaypointItStandsOnAtOnceAndClimbsBetweenPoints) {
  Animal* a = Make({{"0", {0, 0, 0.1f}}, {"1", {0, 4, 10}}}, vec3(0));
  engine.Step(0.02);
  EXPECT_EQ(a->currentWaypoint, 1);
  // At 3 m/s the animal rises about 1.1 m in this second. The full slope would give forward().y
  // about 0.37; the bound of 0.2 leaves room for a turn still under way.
  Run(1.0);
  const vec3 p = a->transform()->position();
  EXPECT_GT(p.y, 0.5f);                       // climbing along the straight line
  EXPECT_NEAR(p.y / p.z, 4.0f / 10.0f, 0.05f);
  EXPECT_GT(a->transform()->forward().y, 0.2f);  // and looking up it
}

TEST_F(Patrol, WaitsAtEachWaypointAndStopsAfterTheLastWithoutLoop) {
  Animal* a = Make({{"0", {0, 0, 0}}, {"1", {3, 0, 0}}}, vec3(0));
  // Set before the first Step, so the wait at the first waypoint already lasts one second.
  a->duration = 1;
  a->loop = false;
  Run(0.5);
  EXPECT_EQ(a->currentWaypoint, 0);  // still waiting at the first
  // 3.5 s have now passed: 1 s of waiting, 1 s for 3 m at 3 m/s and 1 s of waiting again, with
  // half a second to spare. Index 2 is one past the last waypoint, and without looping it stays
  // there.
  Run(3);
  EXPECT_EQ(a->currentWaypoint, 2);
  const vec3 end = a->transform()->position();
  Run(2);
  EXPECT_EQ(a->currentWaypoint, 2);
  EXPECT_EQ(a->transform()->position(), end);
}

}  // namespace
