/*
 * Builds a whole hunt level from code and lets a test drive it frame by frame. The constructor
 * resets the shared game state, sets up the engine's systems and the sounds, and registers Build
 * as the maker of the play scene. Load then runs Build, which wires the player, the buttons, the
 * enemies and the manager together and leaves raw pointers to them in the fields. Those pointers,
 * and the calls that turn the camera, are of use only after Load, and they hold only until the
 * scene is replaced. State that the scene reads while starting, such as the open levels, has to be
 * set between construction and Load.
 */
#include "HuntWorld.h"

#include "engine/animation/Animation.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/GameGlobal.h"
#include "game/core/MainManager.h"
#include "game/hunt/CurvedUIButton.h"
#include "game/hunt/CurvedUIButtonAnimation.h"
#include "game/hunt/PlayerGun.h"

using namespace engine;

namespace {

// The gaze acts on objects of the reticle's own interaction layer, so targets take the constant
// from there and follow if it changes.
constexpr int kInteractive = CardboardReticle::_RETICLE_INTERACTION_DEFAULT_LAYER;

// At 1000 mono samples a second the sample count is the length in milliseconds: 0.5 s gives 500
// samples. A length of 0 gives a clip without samples.
AudioClipPtr Clip(float seconds) {
  std::vector<float> samples(static_cast<size_t>(seconds * 1000), 0.25f);
  return AudioClip::FromFloat("clip", 1000, 1, samples);
}

// A clip that moves nothing but has a length, so the clip player knows it.
AnimationClipPtr EmptyClip(float length, WrapMode wrap) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = length;
  clip->wrapMode = wrap;
  return clip;
}

// Layer and tag do different jobs: the layer lets the gaze find the object, the tag says what kind
// of target it is. Without a parent the object is made at the root of the scene.
GameObject* Interactive(const char* name, const char* tag, Transform* parent = nullptr) {
  GameObject* o = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
  o->SetTag(tag);
  o->SetLayer(kInteractive);
  return o;
}

Text* Label(Transform* canvas, const char* name) {
  return GameObject::Create(name, canvas)->AddComponent<Text>();
}

}  // namespace

HuntWorld::HuntWorld() {
  // The reset has to come before the two lines below it, or it would wipe the scene type and the
  // open levels again.
  GameGlobal::RestoreStartValues();
  GameGlobal::sceneType = Enums::SceneType::quarrymark;
  // 1 is an open level and 0 a locked one, so only the first can be started unless a test opens
  // more before Load.
  GameGlobal::levels = {1, 0, 0, 0, 0, 0, 0, 0, 0};
  auto scripted = std::make_unique<ScriptedInputSource>();
  // The raw pointer is taken before the source is moved into the engine, which owns it from then
  // on. The settings store below is handled the same way.
  input = scripted.get();
  engine.AddSystem<InputSystem>(std::move(scripted));
  engine.AddSystem<PhysicsWorld>();
  engine.AddSystem<NavigationSystem>();
  engine.AddSystem<AudioSystem>(std::make_unique<HeadlessMixer>());
  auto memory = std::make_unique<MemorySettingsStore>();
  store = memory.get();
  engine.AddSystem<SettingsService>(std::move(memory));

  // Both managers are made here and not in Build, and tests use audio after Load, so they have to
  // survive the change of scene.
  GameObject::Create("MainManager")->AddComponent<MainManager>();
  GameObject* audioRoot = GameObject::Create("AudioManager");
  audio = audioRoot->AddComponent<AudioManager>([audioRoot](AudioManager& m) {
    // Each sound gets a child object with its own source, so a test can ask whether one is playing
    // without hearing the others.
    auto source = [audioRoot](float seconds) {
      auto* s = GameObject::Create("source", audioRoot->transform())->AddComponent<AudioSource>();
      s->clip = Clip(seconds);
      return Handle<AudioSource>(s);
    };
    m.buttonPressSource = source(0.1f);
    m.buttonClickSource = source(0.1f);
    // The lengths matter to tests that poll isPlaying: a shot's 0.2 s is over within the 0.3 s the
    // gamepad test waits, so a second shot would be noticed.
    m.gunFireSource = source(0.2f);
    m.startGameSource = source(0.5f);
    m.wolfStartSource = source(1);
    m.lionStartSource = source(1);
    m.wolfDeathSource = source(0.5f);
    // A source made with 0 starts with an empty clip; its sound is in the list beside it. With one
    // entry per list, any choice from it gives the same clip.
    m.painSource = source(0);
    m.painSound = {Clip(0.5f)};
    m.wolfGrowSource = source(0);
    m.wolfGrowSound = {Clip(0.5f)};
    m.lionGrowSource = source(0);
    m.lionGrowSound = {Clip(0.5f)};
    m.healthSource = source(0.3f);
    m.deadEffectSource = source(1);
    m.ambianceSource = source(5);
    m.ambianceSound = {Clip(5)};
  });
  // The builder keeps this, so the world must stay at its address while the engine can load the
  // scene.
  engine.RegisterScene("PlayQuarrymark", [this](Scene&) { Build(); });
}

// LoadScene alone does not fill the fields; Build runs within the first step. The scene has had
// 0.04 s of game time when this returns.
void HuntWorld::Load() {
  engine.LoadScene("PlayQuarrymark");
  engine.Step(0.02);  // built and awake at the end of this frame
  engine.Step(0.02);  // started
}

void HuntWorld::Run(double seconds, double dt) {
  // Adding 0.5 rounds to the nearest whole frame. 0.38 s at 0.02 is 19 frames, even if the
  // division comes out a hair below 19, where a plain cast would drop one.
  engine.StepFrames(static_cast<int>(seconds / dt + 0.5), dt);
}

// The camera is turned once and does not follow a target that moves later. Reticle, HUD and gun
// are its children and turn with it; the gaze notices in the next frame.
void HuntWorld::Aim(const vec3& point) { camera->LookAt(point); }

void HuntWorld::AimAtSky() { camera->SetRotation(math::Euler(-80, 0, 0)); }

// The event only waits in the queue until the next step. The button then stays down until a
// release is pushed, so a second press needs a false in between.
void HuntWorld::PressFire(bool down) { input->Push(InputEvent::Button(GamepadButton::A, down)); }

void HuntWorld::Build() {
  // Build runs on each load of the scene, and the entries of an earlier one point to objects that
  // went with it.
  for (auto& list : enemies) list.clear();
  pickups.clear();
  buttons.clear();
  locks.clear();

  // The player rig: body, camera container, camera with HUD, reticle in front of the view.
  GameObject* body = GameObject::Create("Player");
  body->SetTag("Player");
  body->transform()->SetPosition({0, 1, 0});
  body->AddComponent<CharacterController>();
  GameObject* container = GameObject::Create("CameraContainer", body->transform());
  GameObject* cameraObject = GameObject::Create("Camera", container->transform());
  camera = cameraObject->transform();
  // The body stands at y = 1, so the eye is at 1.6, the height of the level buttons, and looks at
  // them level.
  camera->SetLocalPosition({0, 0.6f, 0});
  cameraObject->AddComponent<Camera>();
  GameObject* reticleObject = GameObject::Create("Reticle", camera);
  reticleObject->SetLayer(2);  // the ray must not see the reticle itself
  reticleObject->AddComponent<MeshFilter>();
  reticleObject->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Reticle"));
  GameObject* impact = GameObject::Create("BloodImpact");

  GameObject* canvas = GameObject::Create("Canvas", camera);
  GameObject* canvasVR = GameObject::Create("CanvasVR", camera);
  GameObject* fade = GameObject::Create("Fade", camera);
  fade->AddComponent<MeshFilter>();
  fade->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Unlit"));
  GameObject* blood = GameObject::Create("Blood", camera);
  blood->AddComponent<MeshFilter>();
  blood->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>("Unlit"));
  GameObject* panel = GameObject::Create("GameOver");
  txtScore = Label(canvas->transform(), "Score");
  txtHealth = Label(canvas->transform(), "Health");
  txtMessage = Label(canvas->transform(), "Message");
  txtGameOver = Label(panel->transform(), "Title");
  txtRestart = Label(panel->transform(), "RestartLabel");
  btnMenu = Interactive("btnMenu", "UIButton", panel->transform());
  // In the panel's space this button covers x from -1.4 to -0.6 and the restart button 0.6 to 1.4,
  // so a gaze at the middle of one cannot touch the other.
  btnMenu->transform()->SetLocalPosition({-1, 0, 0});
  btnMenu->AddComponent<BoxCollider>()->SetSize({0.8f, 0.4f, 0.1f});
  btnRestart = Interactive("btnRestart", "UIButton", panel->transform());
  btnRestart->transform()->SetLocalPosition({1, 0, 0});
  btnRestart->AddComponent<BoxCollider>()->SetSize({0.8f, 0.4f, 0.1f});

  // The reticle comes before the HUD and the player because the HUD's initialiser needs it. It
  // needs the player in turn, which is filled in further down, once there is one.
  reticle = reticleObject->AddComponent<CardboardReticle>();
  hud = cameraObject->AddComponent<InGameHUD>([&](InGameHUD& h) {
    h.cardboardReticle = reticle;
    h.uiCanvas = canvas;
    h.uiCanvasVR = canvasVR;
    // The flat and the viewer fields share one label, so a test reads the same text whichever of
    // them the HUD writes.
    h.txtScore = h.txtScoreVR = txtScore;
    h.txtHealth = h.txtHealthVR = txtHealth;
    h.txtMessage = h.txtMessageVR = txtMessage;
    h.uiFade = fade;
    h.uiBlood = blood;
    h.uiGameOver = panel;
    h.txtGameOver = txtGameOver;
    h.txtRestart = txtRestart;
  });

  GameObject* gun = GameObject::Create("Gun", camera);
  auto* playerGun = gun->AddComponent<PlayerGun>();
  player = body->AddComponent<Player>([&](Player& p) {
    p.vrCamera = camera;
    p.vrCameraContainer = container->transform();
    p.playerGun = playerGun;
    p.bloodImpact = impact->transform();
  });
  reticle->player = player;

  // Level buttons on a canvas 5 m ahead, locks over levels 2..8.
  GameObject* curved = GameObject::Create("CurvedCanvas");
  curved->SetTag("CurvedCanvas");
  curved->transform()->SetPosition({0, 1.6f, 5});
  for (int level = 0; level < 8; ++level) {
    GameObject* visible = GameObject::Create("Level" + std::to_string(level + 1), curved->transform());
    // The eight buttons stand one metre apart, centred on the view: level 0 at x = -3.5, level 3
    // at -0.5, level 7 at 3.5. With boxes 0.8 wide, 0.2 m stays free between neighbours.
    visible->transform()->SetLocalPosition({static_cast<float>(level) - 3.5f, 0, 0});
    // The gaze hits this child, while the tests see the growth on its parent, so collider and
    // visible button scale together.
    GameObject* target = Interactive("Target", "Untagged", visible->transform());
    target->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.1f});
    target->AddComponent<CurvedUIButton>()->level = level;
    // The curve ends after 0.25 s, so the half second the tests wait is enough for a button to
    // reach its full or its normal size.
    target->AddComponent<CurvedUIButtonAnimation>()->animationCurve = AnimationCurve::Linear(0, 0, 0.25f, 1);
    buttons.push_back(target);
    // The first level has no lock, so locks is shifted by one: locks[0] is Lock2 and belongs to
    // level index 1.
    if (level > 0) locks.push_back(GameObject::Create("Lock" + std::to_string(level + 1), curved->transform()));
  }

  // Pooled enemies, spawn points 30 m out, the target at the player.
  InGameManager::ObjectList lists[8];
  for (int level = 0; level < 8; ++level) {
    for (int i = 0; i < kEnemiesPerLevel; ++i) {
      GameObject* o = Interactive("Wolf", "Enemy");
      o->AddComponent<CapsuleCollider>();
      o->AddComponent<NavMeshAgent>();
      auto* anim = o->AddComponent<Animation>();
      anim->AddClip(EmptyClip(0.8f, WrapMode::Loop), "run");
      // The bite plays through once while the run loops. The death clip holds its last frame, so a
      // body keeps its pose until it is removed.
      anim->AddClip(EmptyClip(1.0f, WrapMode::Once), "runBite");
      anim->AddClip(EmptyClip(1.0f, WrapMode::ClampForever), "death");
      Enemy* e = o->AddComponent<Enemy>([&](Enemy& enemy) { enemy.player = player; });
      // Tests get the component and the manager the object, added in the same order: enemies[5][0]
      // is the first enemy the manager finds in enemy5.
      enemies[static_cast<size_t>(level)].push_back(e);
      lists[level].emplace_back(o);
    }
  }
  std::vector<Handle<Transform>> points;
  for (int i = 0; i < kSpawnPoints; ++i) {
    // The cast keeps the quotient fractional, which spreads the points evenly over the circle.
    // Point 0 has angle 0 and lies at (0, 1, 30), straight ahead.
    const float a = static_cast<float>(i) / kSpawnPoints * 2 * math::kPi;
    GameObject* p = GameObject::Create("Spawn" + std::to_string(i));
    p->transform()->SetPosition({30 * std::sin(a), 1, 30 * std::cos(a)});
    points.emplace_back(p->transform());
  }
  GameObject* target = GameObject::Create("EnemyTarget");
  target->transform()->SetPosition({0, 1, 0});
  GameObject* area = GameObject::Create("HealthArea");
  area->transform()->SetPosition({0, 10, 10});
  // The area has neither mesh nor collider; its position and scale are all it tells the manager.
  area->transform()->SetLocalScale({10, 1, 10});
  InGameManager::ObjectList healthObjects;
  for (int i = 0; i < 3; ++i) {
    GameObject* o = Interactive("Health", "Health");
    o->AddComponent<BoxCollider>();
    pickups.push_back(o->AddComponent<Health>());
    healthObjects.emplace_back(o);
  }

  // The first enemy on two waypoints.
  GameObject* route = GameObject::Create("FirstEnemyWaypoints");
  // The patrol reads the children of the route as its waypoints, so A must be made before B. The
  // enemy starts midway, 3 m from each; at 1 m/s it is within half a metre of A after 2.5 s.
  GameObject::Create("A", route->transform())->transform()->SetPosition({-3, 1, 12});
  GameObject::Create("B", route->transform())->transform()->SetPosition({3, 1, 12});
  GameObject* firstObject = Interactive("Wolf", "FirstEnemy");
  firstObject->transform()->SetPosition({0, 1, 12});
  // This enemy has a character controller where the pooled ones have a navigation agent. The
  // capsule is the part that gets switched off when it is shot.
  firstObject->AddComponent<CharacterController>();
  firstObject->AddComponent<CapsuleCollider>();
  auto* firstAnim = firstObject->AddComponent<Animation>();
  firstAnim->AddClip(EmptyClip(0.8f, WrapMode::Loop), "run");
  firstAnim->AddClip(EmptyClip(2, WrapMode::Loop), "idle1");
  firstAnim->AddClip(EmptyClip(1, WrapMode::ClampForever), "death");
  first = firstObject->AddComponent<FirstEnemy>([&](FirstEnemy& f) { f.wayPoints = route; });

  GameObject* managerObject = GameObject::Create("InGameManager");
  // The manager comes last, as its initialiser takes objects from all the steps before.
  manager = managerObject->AddComponent<InGameManager>([&](InGameManager& m) {
    m.cardboardReticle = reticle;
    // The current list starts out as the first level's pool, the same objects as in enemy0.
    m.enemies = lists[0];
    m.enemy0 = lists[0];
    m.enemy1 = lists[1];
    m.enemy2 = lists[2];
    m.enemy3 = lists[3];
    m.enemy4 = lists[4];
    m.enemy5 = lists[5];
    m.enemy6 = lists[6];
    m.enemy7 = lists[7];
    m.enemyPoints = points;
    m.healths = healthObjects;
    m.enemyTarget = target->transform();
    m.healthArea = area->transform();
    // The lock fields are separate members, so their addresses are lined up to be filled by index.
    // The order must match locks, from level 2 to 8, and the array must not be shorter than it:
    // seven each.
    Handle<GameObject>* lockFields[] = {&m.level2Lock, &m.level3Lock, &m.level4Lock, &m.level5Lock,
                                        &m.level6Lock, &m.level7Lock, &m.level8Lock};
    for (size_t i = 0; i < locks.size(); ++i) *lockFields[i] = locks[i];
    m.curvedCanvas = curved;
    m.firstEnemy = firstObject;
  });
}
