/*
 * Puts the free-roam scene together from the ground up: the terrain comes first, because the
 * player, areas, animals and waypoints get their heights from it through Ground. The player's rig
 * follows, since the navigating animals are given its player and camera. One random stream then
 * runs through the herds and on to the rabbits, so the order of those calls is part of the layout.
 * The patrols come last and use no random numbers.
 */
#include "content/scenes/PlayFaunaria.h"

#include <string>

#include "content/landscape/Landscape.h"
#include "content/landscape/TerrainGenerator.h"
#include "content/scenes/FaunariaAnimals.h"
#include "content/scenes/FaunariaObstacles.h"
#include "content/scenes/PlayerRig.h"
#include "content/scenes/TouchJoystick.h"
#include "engine/core/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Terrain.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/animals/AnimalWalkableArea.h"
#include "game/animals/WayPoint.h"
#include "game/animals/WayPointManager.h"
#include "game/animals/SplineInterpolator.h"
#include "game/audio/SoundAreaTrigger.h"
#include "game/core/GameGlobal.h"
#include "game/hunt/CardboardReticle.h"
#include "game/hunt/InGameManager.h"
#include "game/hunt/Player.h"

using namespace engine;
using L = content::FaunariaLayout;

namespace content {
namespace {

struct Herd {
  const char* species;
  int count;
};

// The farm has 21 animals, the plains 12 and the west 7, so 40 navigating animals are created in
// all.
const Herd kFarmHerds[] = {{"cow", 4}, {"sheep", 6}, {"pig", 3}, {"goat", 3}, {"chicken", 5}};
const Herd kPlainsHerds[] = {{"deer", 5}, {"zebra", 4}, {"horse", 3}};
const Herd kWestHerds[] = {{"elephant", 2}, {"giraffe", 3}, {"deer", 2}};
constexpr int kWalkers = 5;

// Sets a point of the plan on the terrain. The y of a vec2 is the world's z, and without a terrain
// the height is 0.
class Ground {
 public:
  explicit Ground(const Terrain* t) : terrain_(t) {}
  vec3 At(float x, float z) const { return {x, terrain_ ? terrain_->SampleHeight({x, 0, z}) : 0.0f, z}; }
  vec3 At(const vec2& p) const { return At(p.x, p.y); }

 private:
  const Terrain* terrain_;
};

Transform* Area(const std::string& name, const vec3& centre, float size) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetPosition(centre);
  // The scale holds the area's extent: a size of 34 reaches 17 m from the centre along x and z.
  o->transform()->SetLocalScale({size, 1, size});
  o->AddComponent<AnimalWalkableArea>();
  return o->transform();
}

// The herd table's length is deduced, so a row can be added without touching the calls. `world` is
// a copy, so setting its area doesn't reach the caller; `random` is a reference, so the next herd
// goes on where this one stopped.
template <size_t N>
void PlaceHerds(const Herd (&herds)[N], const vec2& centre, float size, const std::string& areaName, const Ground& ground,
                RoamWorld world, RandomStream& random) {
  world.area = Area(areaName, ground.At(centre), size);
  for (const Herd& herd : herds) {
    for (int i = 0; i < herd.count; ++i) {
      // Stays 5% of the size inside each edge: in the 34 m farm an animal starts at most 15.3 m
      // from the centre on either axis, where the edge is at 17 m.
      const vec2 p = centre + vec2(random.Range(-0.45f, 0.45f), random.Range(-0.45f, 0.45f)) * size;
      CreateNavigatingAnimal(herd.species, ground.At(p), random.Range(0.0f, 360.0f), world);
    }
  }
}

// A closed route of `points` waypoints on a circle, named by number in walking order, with the
// path holder's spline laid through it.
Transform* Route(const std::string& name, const vec2& centre, float radius, int points, bool clockwise,
                 const Ground& ground) {
  GameObject* holder = GameObject::Create(name);
  holder->transform()->SetPosition(ground.At(centre));
  for (int i = 0; i < points; ++i) {
    // Ten points clockwise step by -36 degrees. Point 0 lies on the +x side of the centre, and
    // since i stops short of `points`, it isn't repeated at the end.
    const float a = (clockwise ? -1.0f : 1.0f) * 2 * math::kPi * static_cast<float>(i) / static_cast<float>(points);
    GameObject* p = GameObject::Create(std::to_string(i), holder->transform());
    p->transform()->SetPosition(ground.At(centre + radius * vec2(std::cos(a), std::sin(a))));
    p->AddComponent<WayPoint>();
  }
  auto* spline = holder->AddComponent<SplineInterpolator>();
  holder->AddComponent<WayPointManager>([&](WayPointManager& m) {
    // The waypoints must exist by now, because GetTransforms() supplies them to the spline. The
    // interpolation starts only if the set-up succeeds.
    m.CloseSpline = true;
    // A radius of 25 m gives about 52 s, one of 9 m about 19 s.
    m.Duration = 2 * math::kPi * radius / 3;  // a lap at the patrol's 3 m/s
    if (m.SetupSplineInterpolator(spline, m.GetTransforms())) spline->StartInterpolation();
  });
  return holder->transform();
}

}  // namespace

void BuildPlayFaunaria(Scene& scene) {
  // Whoever opens this scene (the mode selection, or --scene) means the free roam.
  GameGlobal::sceneType = Enums::SceneType::faunaria;
  const LandscapeObjects landscape = BuildLandscape(scene);
  landscape.terrain->SetLayer(kGroundLayer);
  const Ground ground(landscape.terrain ? landscape.terrain->GetComponent<Terrain>() : nullptr);
  // Haze that swallows the animals before they switch off at 70 m.
  RenderSettings::fogStartDistance = 30;
  RenderSettings::fogEndDistance = 90;

  const vec3 feet = ground.At(L::kPlayerStart);
  PlayerRig rig = CreatePlayerRig(feet, PlayerKind::Roamer);
  rig.player->transform()->SetRotation(math::Euler(0, L::kPlayerHeading, 0));
  // Just beyond the end of the fog at 90 m, so what the far plane cuts off has already faded into
  // the haze.
  if (auto* camera = rig.camera->GetComponent<Camera>()) camera->farClipPlane = 95;
  CreateTouchJoystick();

  GameObject* manager = GameObject::Create("InGameManager");
  manager->AddComponent<InGameManager>([&](InGameManager& m) { m.cardboardReticle = rig.reticle; });

  GameObject* farmSound = GameObject::Create("FarmSoundArea");
  farmSound->transform()->SetPosition(ground.At(TerrainLayout::kMeadowCentre));
  farmSound->AddComponent<SphereCollider>([](SphereCollider& c) {
    c.SetRadius(L::kFarmSoundRadius);
    // A trigger, so the player can walk through the sphere instead of bumping into it.
    c.SetIsTrigger(true);
  });
  farmSound->AddComponent<SoundAreaTrigger>();

  CreateObstacles(L::kObstacleRadius);

  // The fixed seed repeats the same layout. Changing a herd's count or the order of the calls
  // shifts the draws for whatever is placed afterwards.
  RandomStream random(0xFA0A);
  // The area stays null here; PlaceHerds() fills it in on its own copy for each herd.
  const RoamWorld world{rig.player, rig.camera, nullptr};
  PlaceHerds(kFarmHerds, L::kFarmCentre, L::kFarmSize, "FarmArea", ground, world, random);
  PlaceHerds(kPlainsHerds, L::kPlainsCentre, L::kPlainsSize, "PlainsArea", ground, world, random);
  PlaceHerds(kWestHerds, L::kWestCentre, L::kWestSize, "WestArea", ground, world, random);

  Area("AnimalWalkableArea1", ground.At(L::kWalkerCentre), L::kWalkerSize);
  for (int i = 0; i < kWalkers; ++i) {
    // Up to 16 m from the centre on each axis, 4 m short of the area's edge.
    const vec2 p = L::kWalkerCentre + vec2(random.Range(-0.4f, 0.4f), random.Range(-0.4f, 0.4f)) * L::kWalkerSize;
    CreateTerrainWalker("rabbit", ground.At(p), random.Range(0.0f, 360.0f));
  }

  // The patrols go round the same centre in opposite directions, on circles 16 m apart, so their
  // routes don't cross.
  CreatePatroller("horse", Route("PatrolRouteOuter", TerrainLayout::kMeadowCentre, 25, 10, true, ground));
  CreatePatroller("goat", Route("PatrolRouteInner", TerrainLayout::kMeadowCentre, 9, 6, false, ground));
}

}  // namespace content
