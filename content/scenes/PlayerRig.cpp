/*
 * Builds the player's object tree and wires its components together. Body, camera container,
 * gyroscope holder and camera are nested so that walking, stick or desktop turning, and device
 * rotation each act on their own level without overwriting one another. Parts are made in order of
 * need: the reticle and gun first, then the overlays and both sets of HUD labels, and last the
 * player and HUD components that take pointers to them. The returned rig only points at objects
 * that belong to the scene.
 */
#include "content/scenes/PlayerRig.h"

#include "content/Layers.h"
#include "content/props/Effects.h"
#include "content/props/Gun.h"
#include "content/scenes/Interface.h"
#include "engine/audio/AudioListener.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/hunt/CardboardReticle.h"
#include "game/hunt/HolsteredUntilPlay.h"
#include "game/hunt/ViewFit.h"
#include "game/hunt/InGameHUD.h"
#include "game/hunt/MuzzleFlash.h"
#include "game/hunt/Player.h"
#include "game/hunt/PlayerGun.h"
#include "game/hunt/WeaponSway.h"
#include "game/core/GameGlobal.h"
#include "game/input/GyroCameraControl.h"
#include "game/input/XRPlayerDebugger.h"
#include "game/vr/MixedVRCamera.h"

using namespace engine;

namespace content {
namespace {

// Kept below the 1.8 m top of the character controller, so the eyes stay inside the body's own
// volume.
constexpr float kEyeHeight = 1.7f;
const vec4 kTitle{1, 0.86f, 0.45f, 1};
const vec4 kValue{1, 1, 1, 1};

// Canvas and message are filled in for both kinds of player; the other four stay null for a
// roamer.
struct HudLabels {
  GameObject* canvas = nullptr;
  Text* scoreTitle = nullptr;
  Text* score = nullptr;
  Text* healthTitle = nullptr;
  Text* health = nullptr;
  Text* message = nullptr;
};

// Score on the left, health on the right (for the hunter), the message line at the bottom.
HudLabels ScreenHud(Transform* camera, bool scores) {
  HudLabels l;
  l.canvas = CreateScreenCanvas("HUD", camera);
  l.message = CreateLabel(l.canvas, "Message", "", {0.5f, 0}, {0, 80}, {900, 50}, 36, kValue);
  // A roamer's score and health labels remain null, and CreatePlayerRig passes those nulls on to
  // InGameHUD.
  if (!scores) return l;
  l.scoreTitle = CreateLabel(l.canvas, "ScoreTitle", "SCORE", {0, 1}, {140, -40}, {240, 40}, 26, kTitle);
  l.score = CreateLabel(l.canvas, "Score", "", {0, 1}, {140, -80}, {240, 44}, 34, kValue);
  l.healthTitle = CreateLabel(l.canvas, "HealthTitle", "HEALTH", {1, 1}, {-140, -40}, {240, 40}, 26, kTitle);
  l.health = CreateLabel(l.canvas, "Health", "", {1, 1}, {-140, -80}, {240, 44}, 34, kValue);
  return l;
}

// The same labels on a small world canvas 2 m ahead of the eyes, for the viewer.
HudLabels WorldHud(Transform* camera, bool scores) {
  HudLabels l;
  l.canvas = CreateWorldCanvas("HUDVR", camera, {400, 240}, 0.004f);
  l.canvas->transform()->SetLocalPosition({0, 0, 2});
  l.message = CreateLabel(l.canvas, "Message", "", {0.5f, 0}, {0, 30}, {380, 24}, 18, kValue);
  if (!scores) return l;
  l.scoreTitle = CreateLabel(l.canvas, "ScoreTitle", "SCORE", {0, 1}, {60, -20}, {120, 20}, 14, kTitle);
  l.score = CreateLabel(l.canvas, "Score", "", {0, 1}, {60, -40}, {120, 22}, 18, kValue);
  l.healthTitle = CreateLabel(l.canvas, "HealthTitle", "HEALTH", {1, 1}, {-60, -20}, {120, 20}, 14, kTitle);
  l.health = CreateLabel(l.canvas, "Health", "", {1, 1}, {-60, -40}, {120, 22}, 18, kValue);
  return l;
}

}  // namespace

PlayerRig CreatePlayerRig(const vec3& feet, PlayerKind kind) {
  const bool hunter = kind == PlayerKind::Hunter;
  PlayerRig rig;
  GameObject* body = GameObject::Create("Player");
  body->SetTag("Player");
  body->transform()->SetPosition(feet);
  body->AddComponent<CharacterController>([](CharacterController& c) {
    // Half the height, so the capsule reaches from 0 to 1.8 m above the body's origin. That puts
    // its bottom exactly at `feet`; a change to the height needs the centre changed with it.
    c.SetCenter({0, 0.9f, 0});
    c.SetHeight(1.8f);
    c.SetRadius(0.35f);
  });
  GameObject* container = GameObject::Create("CameraContainer", body->transform());
  container->transform()->SetLocalPosition({0, kEyeHeight, 0});
  rig.container = container->transform();
  // The gyroscope turns this holder to its base pose and the camera inside it.
  GameObject* gyroRig = GameObject::Create("GyroRig", container->transform());
  GameObject* cameraObject = GameObject::Create("Camera", gyroRig->transform());
  cameraObject->SetTag("MainCamera");
  rig.camera = cameraObject->transform();
  cameraObject->AddComponent<Camera>([](Camera& c) {
    c.fieldOfView = 65;
    c.nearClipPlane = 0.05f;
    c.farClipPlane = 250;  // the fog is opaque from 240 m
  });
  cameraObject->AddComponent<AudioListener>();
  cameraObject->AddComponent<ViewFit>();
  // Hand-held, the phone's gyroscope turns the view; in a viewer the VR runtime turns the camera.
  if (GameGlobal::gameMode == Enums::GameMode::normal) {
    gyroRig->AddComponent<GyroCameraControl>([&](GyroCameraControl& g) {
      g.gyroCamera = rig.camera;
      // The listeners can run after this function has returned, so they copy the component's
      // pointer instead of holding references to locals such as `rig`.
      GyroCameraControl* self = &g;
      g.OnGyroInitialized.AddListener([self] { self->SetRotationWithGyroActive(true); });
      // Falls back on the accelerometer when the device reports no gyroscope.
      g.OnGyroIsNotSupported.AddListener([self] { self->SetRotationWithAccelerometerActive(true); });
    });
  }
  // The same angle as the camera's own field of view above; keep the two in step.
  cameraObject->AddComponent<MixedVRCamera>()->fieldOfView = 65;
  // The desktop walker pitches the holder, so the gyroscope still turns the camera inside it.
  body->AddComponent<XRPlayerDebugger>()->mainCameraTransform = rig.container;

  GameObject* reticleObject = GameObject::Create("Reticle", rig.camera);
  reticleObject->AddComponent<MeshFilter>();
  reticleObject->AddComponent<MeshRenderer>()->SetSharedMaterial(CreateReticleMaterial());
  rig.reticle = reticleObject->AddComponent<CardboardReticle>();
  // The mask holds one bit per layer, so the layer's index is shifted into place: index 3 would
  // give 8.
  rig.reticle->ReticleLandscapeLayerMask = 1 << kLandscapeLayer;

  // Stays null for a roamer and is still handed to the player below.
  PlayerGun* playerGun = nullptr;
  if (hunter) {
    GameObject* gun = CreateGun(rig.camera);
    gun->transform()->SetLocalPosition({0.2f, -0.22f, 0.45f});
    gun->transform()->SetLocalScale(vec3(0.8f));
    // The sway goes on an inner node, which leaves the position and scale just set on the outer
    // gun object undisturbed. A gun model without that node gets neither sway nor holstering.
    if (Transform* sway = gun->transform()->FindDeep("Sway")) {
      sway->gameObject()->AddComponent<WeaponSway>();
      gun->AddComponent<HolsteredUntilPlay>()->model = sway->gameObject();
    }
    MuzzleFlash* flash = nullptr;
    // A model without this node leaves `flash` null, and the gun is given that null.
    if (Transform* muzzle = gun->transform()->FindDeep("MuzzleFlash")) flash = muzzle->gameObject()->AddComponent<MuzzleFlash>();
    playerGun = gun->AddComponent<PlayerGun>([&](PlayerGun& g) {
      g.muzzleFlash = flash;
      g.showGunMuzzleFlashLight = true;
    });
  }

  GameObject* fade = CreateFadeOverlay(rig.camera);
  GameObject* blood = CreateBloodOverlay(rig.camera);
  // Made without a parent, unlike the two overlays, which hang on the camera and follow the view.
  GameObject* impact = CreateBloodImpact();
  // Both HUDs are built whatever the mode, and InGameHUD receives the two sets side by side.
  const HudLabels screen = ScreenHud(rig.camera, hunter);
  const HudLabels world = WorldHud(rig.camera, hunter);

  // Comes after the gun and the blood impact because it takes pointers to both.
  rig.player = body->AddComponent<Player>([&](Player& p) {
    p.vrCamera = rig.camera;
    p.vrCameraContainer = rig.container;
    p.playerGun = playerGun;
    p.bloodImpact = impact->transform();
  });
  // The reticle was created before the player existed, so its link back is filled in here.
  rig.reticle->player = rig.player;
  // Sits on the camera object rather than on either canvas, so switching a canvas off does not
  // switch this component off.
  rig.hud = cameraObject->AddComponent<InGameHUD>([&](InGameHUD& h) {
    h.cardboardReticle = rig.reticle;
    h.uiCanvas = screen.canvas;
    h.txtScoreTitle = screen.scoreTitle;
    h.txtScore = screen.score;
    h.txtHealthTitle = screen.healthTitle;
    h.txtHealth = screen.health;
    h.txtMessage = screen.message;
    h.uiCanvasVR = world.canvas;
    h.txtScoreTitleVR = world.scoreTitle;
    h.txtScoreVR = world.score;
    h.txtHealthTitleVR = world.healthTitle;
    h.txtHealthVR = world.health;
    h.txtMessageVR = world.message;
    h.uiFade = fade;
    h.uiBlood = blood;
  });
  return rig;
}

}  // namespace content
