/*
 * Builds the hunting scene in full before play: the level choice, the end panel, the spawn points,
 * the predators of eight levels, the pickups and the first enemy. The helpers above the build
 * function create the pieces and return the parts that others need. The HUD gets the end panel's
 * parts, and InGameManager, created last, receives the lists, locks and markers. Levels count from
 * 0 in the code and from 1 in what the player reads.
 */
#include "content/scenes/PlayQuarrymark.h"

#include <cmath>
#include <string>

#include "content/animals/AnimalFactory.h"
#include "content/animals/Bestiary.h"
#include "content/landscape/Landscape.h"
#include "content/props/HealthPickup.h"
#include "content/scenes/Interface.h"
#include "content/Layers.h"
#include "content/scenes/PlayerRig.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Terrain.h"
#include "game/hunt/CardboardReticle.h"
#include "game/hunt/CurvedUIButton.h"
#include "game/hunt/CurvedUIButtonAnimation.h"
#include "game/hunt/Enemy.h"
#include "game/hunt/EnemyPoint.h"
#include "game/hunt/EnemyTarget.h"
#include "game/hunt/FirstEnemy.h"
#include "game/hunt/Health.h"
#include "game/hunt/HealthArea.h"
#include "game/hunt/InGameHUD.h"
#include "game/hunt/InGameManager.h"
#include "game/hunt/Player.h"
#include "game/vr/VrModeManager.h"

using namespace engine;

namespace content {
namespace {

constexpr int kSpawnPoints = 15;
constexpr int kPickups = 6;
// The predators of levels 1..8, as their start calls go.
const char* const kLevelSpecies[8] = {"wolf", "fox", "hyena", "bear", "lion", "lion", "lion", "lion"};


GameObject* Marker(const std::string& name, const vec3& position) {
  GameObject* o = GameObject::Create(name);
  o->transform()->SetPosition(position);
  return o;
}

// Eight buttons on an arc 6 m ahead of the eyes, two rows of four, each facing the viewer;
// the gaze target is a child of the visible button, which is what grows.
struct LevelCanvas {
  GameObject* root = nullptr;
  std::vector<GameObject*> locks;  // levels 2..8
};

LevelCanvas CreateLevelCanvas(const vec3& eye) {
  LevelCanvas c;
  c.root = GameObject::Create("CurvedCanvas");
  c.root->SetTag("CurvedCanvas");
  // With the root at the eyes, the children's local positions are measured from the viewer: z = 6
  // is 6 m ahead, and y = 0 is eye level.
  c.root->transform()->SetPosition(eye);
  // White on a dark plate: it reads against any sky.
  CreatePanel("TitlePlate", c.root->transform(), {4.2f, 0.8f}, {0.05f, 0.07f, 0.09f, 1})
      ->transform()->SetLocalPosition({0, 1.55f, 6.04f});
  // At the default centimetre per unit this is 4.2 by 0.8 m, exactly the plate, which stands 4 cm
  // further back.
  GameObject* titleCanvas = CreateWorldCanvas("Title", c.root->transform(), {420, 80});
  titleCanvas->transform()->SetLocalPosition({0, 1.55f, 6});
  CreateLabel(titleCanvas, "Text", "CHOOSE A LEVEL", {0.5f, 0.5f}, {0, 0}, {420, 80}, 52, {1, 1, 1, 1});
  for (int level = 0; level < 8; ++level) {
    const int row = level / 4;
    const int column = level % 4;
    // The four columns come out at -21, -7, 7 and 21 degrees, even on both sides of straight
    // ahead.
    const float yaw = (static_cast<float>(column) - 1.5f) * 14.0f;
    const float height = row == 0 ? 0.6f : -0.35f;
    GameObject* button = CreatePanel("Level" + std::to_string(level + 1), c.root->transform(), {1.3f, 0.75f},
                                     {0.16f, 0.32f, 0.22f, 1});
    button->transform()->SetLocalRotation(math::Euler(0, yaw, 0));
    // The same yaw turns the button and swings it round the eyes, which keeps it facing them.
    // Neighbours are about 1.46 m apart, enough for buttons 1.3 m wide. Column 0 lands at about x
    // = -2.15, z = 5.6.
    button->transform()->SetLocalPosition(math::Euler(0, yaw, 0) * vec3(0, height, 6));
    GameObject* label = CreateWorldCanvas("Label", button->transform(), {130, 75});
    // Negative z is towards the viewer, so the text stands in front of the plate; the lock's text
    // goes a centimetre nearer still.
    label->transform()->SetLocalPosition({0, 0, -0.03f});
    CreateLabel(label, "Text", "LEVEL " + std::to_string(level + 1), {0.5f, 0.5f}, {0, 6}, {130, 40}, 24,
                {1, 1, 1, 1});
    GameObject* target = GameObject::Create("Target", button->transform());
    target->SetLayer(kInteractiveLayer);
    // The collider is on the target, as large as the button's face; the visible panel itself gets
    // none.
    target->AddComponent<BoxCollider>()->SetSize({1.3f, 0.75f, 0.1f});
    // Counted from 0, so the button that reads "LEVEL 1" carries 0.
    target->AddComponent<CurvedUIButton>()->level = level;
    target->AddComponent<CurvedUIButtonAnimation>()->animationCurve = AnimationCurve::EaseInOut(0, 0, 0.2f, 1);
    // The first level has no lock, so locks[0] belongs to level 2. The manager's lock fields are
    // filled in that same order.
    if (level == 0) continue;
    GameObject* lock = CreateWorldCanvas("Lock", button->transform(), {130, 75});
    lock->transform()->SetLocalPosition({0, 0, -0.04f});
    CreateLabel(lock, "Text", "LOCKED", {0.5f, 0.5f}, {0, -22}, {130, 24}, 16, {1, 0.35f, 0.3f, 1});
    c.locks.push_back(lock);
  }
  return c;
}

struct EndPanel {
  GameObject* root = nullptr;
  Text* title = nullptr;
  Text* restart = nullptr;
};

// Makes the panel shown at the end, at the origin, with its title and buttons in front of the
// board. Placing it before the viewer is left to whoever receives the root.
EndPanel CreateEndPanel() {
  EndPanel p;
  p.root = GameObject::Create("GameOverPanel");
  CreatePanel("Board", p.root->transform(), {2.6f, 1.4f}, {0.1f, 0.1f, 0.12f, 1})->transform()->SetLocalPosition(
      {0, 0, 0.04f});
  GameObject* canvas = CreateWorldCanvas("Canvas", p.root->transform(), {260, 140});
  p.title = CreateLabel(canvas, "Title", "GAME OVER", {0.5f, 1}, {0, -30}, {260, 40}, 28, {1, 0.85f, 0.4f, 1});
  // Returns the caption, not the button, because the restart text is kept for the HUD; the menu
  // button's is dropped. Here the collider, tag and layer sit on the plate itself, unlike the
  // level buttons with their separate target.
  auto button = [&](const char* name, const char* text, float x) {
    GameObject* b = CreatePanel(name, p.root->transform(), {0.9f, 0.4f}, {0.2f, 0.35f, 0.5f, 1});
    b->transform()->SetLocalPosition({x, -0.25f, 0});
    b->SetTag("UIButton");
    b->SetLayer(kInteractiveLayer);
    b->AddComponent<BoxCollider>()->SetSize({0.9f, 0.4f, 0.1f});
    GameObject* c = CreateWorldCanvas("Label", b->transform(), {90, 40});
    c->transform()->SetLocalPosition({0, 0, -0.03f});
    return CreateLabel(c, "Text", text, {0.5f, 0.5f}, {0, 0}, {90, 40}, 18, {1, 1, 1, 1});
  };
  button("btnMenu", "MENU", -0.6f);
  p.restart = button("btnRestart", "RESTART", 0.6f);
  return p;
}

// Predators of a level run at its mean release speed (the manager's default 3.5 m/s, 0.17 more
// per level, drawn from -0.1 to +0.3 round that): their run clips are timed to it.
float LevelRunSpeed(int level) { return 3.5f + 0.17f * static_cast<float>(level) + 0.1f; }

// `level` counts from 0: level 0 is timed for 3.6 m/s and level 7 for 4.79 m/s, so the four lion
// levels share a species but not a clip speed. A species that isn't found leaves the speed at the
// component's default.
GameObject* CreatePredator(const char* species, int level, Player* player) {
  // Starts out at z = -999, far from the clearing and the spawn points, and not where it will be
  // met.
  GameObject* o = CreateAnimal(species, {0, 0, -999});
  o->SetTag("Enemy");
  o->SetLayer(kInteractiveLayer);
  o->AddComponent<NavMeshAgent>([](NavMeshAgent& a) {
    // Quick to respond: at 20 m/s² the first level's 3.6 m/s takes about 0.18 s, and a full turn
    // takes one second.
    a.acceleration = 20;
    a.angularSpeed = 360;
    // No distance is kept, so the agent runs right up to its destination.
    a.stoppingDistance = 0;
  });
  o->AddComponent<Enemy>([&](Enemy& e) {
    e.player = player;
    // The run clip is authored at the species' own running speed; played at the level's pace
    // the feet keep to the ground.
    if (const Species* s = FindSpecies(species)) e.walkAnimationSpeed = LevelRunSpeed(level) / s->runSpeed;
  });
  return o;
}

}  // namespace

void BuildPlayQuarrymark(Scene& scene) {
  const LandscapeObjects landscape = BuildLandscape(scene);
  // Read from the terrain's own data: no terrain is enabled while the scene is being built.
  const Terrain* ground = landscape.terrain ? landscape.terrain->GetComponent<Terrain>() : nullptr;
  // Gives a point on the terrain, raised by `lift`; without a terrain the ground counts as height
  // 0.
  auto OnGround = [ground](float x, float z, float lift = 0) {
    return vec3(x, (ground ? ground->SampleHeight({x, 0, z}) : 0) + lift, z);
  };
  const vec3 feet = OnGround(0, 0);
  PlayerRig rig = CreatePlayerRig(feet);
  // The eyes are taken to be 1.7 m above the feet, and the level choice is centred there.
  const vec3 eye = feet + vec3(0, 1.7f, 0);

  LevelCanvas levels = CreateLevelCanvas(eye);
  EndPanel panel = CreateEndPanel();
  rig.hud->uiGameOver = panel.root;
  rig.hud->txtGameOver = panel.title;
  rig.hud->txtRestart = panel.restart;

  // Spawn points in three groups of five at 25-45 m, spread round the player.
  std::vector<Handle<Transform>> points;
  // A fixed seed, so the spawn points fall in the same places on each load.
  RandomStream random(0x5A11);
  for (int i = 0; i < kSpawnPoints; ++i) {
    // Steps of 137.5 degrees keep successive points well apart: 0, 137.5, 275, then 412.5, which
    // is 52.5. The jitter of up to 10 degrees either way breaks the regular pattern.
    const float angle = (static_cast<float>(i) * 137.5f + random.Range(-10.0f, 10.0f)) * math::kDeg2Rad;
    const float distance = random.Range(25.0f, 45.0f);
    // Sine goes to x and cosine to z, so angle 0 lies straight ahead on +z. The point is raised 10
    // cm above the terrain.
    GameObject* p = Marker("EnemyPoint" + std::to_string(i),
                           OnGround(feet.x + distance * std::sin(angle), feet.z + distance * std::cos(angle), 0.1f));
    p->AddComponent<EnemyPoint>();
    points.emplace_back(p->transform());
  }
  GameObject* target = Marker("EnemyTarget", feet);
  target->AddComponent<EnemyTarget>();

  InGameManager::ObjectList lists[8];
  for (int level = 0; level < 8; ++level) {
    // The predators of all eight levels are made now, so a level can start without creating any.
    // Each list holds one species.
    for (int i = 0; i < kEnemiesPerLevel; ++i) lists[level].emplace_back(CreatePredator(kLevelSpecies[level], level, rig.player));
  }

  GameObject* area = Marker("HealthArea", feet + vec3(0, 14, 6));
  // The scale gives the extent: 12 deep about a centre 6 m ahead runs from above the player to 12
  // m in front, and 16 wide is 8 m to each side.
  area->transform()->SetLocalScale({16, 1, 12});
  area->AddComponent<HealthArea>();
  InGameManager::ObjectList pickups;
  for (int i = 0; i < kPickups; ++i) {
    GameObject* pickup = CreateHealthPickup();
    pickup->SetLayer(kInteractiveLayer);
    pickup->AddComponent<Health>();
    pickups.emplace_back(pickup);
  }

  // The first enemy walks a loop in front of the player.
  GameObject* route = GameObject::Create("FirstEnemyWayPoints");
  // A rectangle of 12 by 6 m: a lap of 36 m takes about 24 s at the 1.5 m/s set below.
  const vec2 corners[] = {{-6, 14}, {6, 14}, {6, 20}, {-6, 20}};
  // The route object stays at the origin, so parenting a marker to it doesn't shift the marker.
  // They share one name, so only their order as children tells the corners apart.
  for (const vec2& c : corners) Marker("WayPoint", OnGround(feet.x + c.x, feet.z + c.y))->transform()->SetParent(route->transform());
  // Stands on the first corner of the loop.
  GameObject* first = CreateAnimal("wolf", OnGround(feet.x - 6, feet.z + 14));
  first->SetTag("FirstEnemy");
  first->SetLayer(kInteractiveLayer);
  first->AddComponent<CharacterController>([](CharacterController& c) {
    // Half the height, so the capsule's lower end is level with the animal's feet.
    c.SetCenter({0, 0.45f, 0});
    c.SetHeight(0.9f);
    c.SetRadius(0.3f);
  });
  first->AddComponent<FirstEnemy>([&](FirstEnemy& f) {
    f.wayPoints = route;
    f.speed = 1.5f;
    // A patrol walks: the walk clip, timed to the wolf's own walking speed.
    f.walkPose = "walk";
    // Without the species the clip keeps the component's default speed.
    if (const Species* s = FindSpecies("wolf")) f.walkAnimationSpeed = f.speed / s->walkSpeed;
  });

  // Follows the game mode: keeps VR on in VR mode and serves the viewer's buttons.
  GameObject::Create("VrModeManager")->AddComponent<VrModeManager>();

  // Comes after the other objects because it is handed references to them.
  GameObject* managerObject = GameObject::Create("InGameManager");
  managerObject->AddComponent<InGameManager>([&](InGameManager& m) {
    m.cardboardReticle = rig.reticle;
    // Begins with the first level's predators, the same animals that enemy0 lists.
    m.enemies = lists[0];
    // Pointers to the numbered fields let a loop fill them; their order here must follow the level
    // numbers.
    InGameManager::ObjectList* fields[] = {&m.enemy0, &m.enemy1, &m.enemy2, &m.enemy3,
                                           &m.enemy4, &m.enemy5, &m.enemy6, &m.enemy7};
    for (int level = 0; level < 8; ++level) *fields[level] = lists[level];
    m.enemyPoints = points;
    m.healths = pickups;
    m.enemyTarget = target->transform();
    m.healthArea = area->transform();
    Handle<GameObject>* locks[] = {&m.level2Lock, &m.level3Lock, &m.level4Lock, &m.level5Lock,
                                   &m.level6Lock, &m.level7Lock, &m.level8Lock};
    // Entry 0 is level 2 on both sides. The loop runs by the number of locks made, so the array
    // above must have at least as many entries, seven for eight levels.
    for (size_t i = 0; i < levels.locks.size(); ++i) *locks[i] = levels.locks[i];
    m.curvedCanvas = levels.root;
    m.firstEnemy = first;
  });
}

}  // namespace content
