/*
 * Builds the mode selection screen once, for the load mode it is entered with. The mode decides
 * only the canvas and whether a gaze pointer is added; everything after that is shared. Presses go
 * through lambdas either to the VRWarning component or to the message box. The component gets its
 * panels and the phone's RectTransform at the very end, when they all exist.
 */
#include "content/scenes/VRWarning.h"

#include <memory>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuKit.h"
#include "engine/core/Handle.h"
#include "engine/core/Engine.h"
#include "game/core/GameGlobal.h"
#include "game/flow/SceneFlow.h"
#include "game/menus/VRWarning.h"

using namespace engine;
using namespace content::menus;

namespace content {
namespace {

// Used as the anchor, so the offsets below count from the middle of the parent.
const vec2 kCentre{0.5f, 0.5f};

constexpr const char* kViewerNotice =
    "Put your phone in the VR viewer. Look at a button and hold your gaze on it to press it.";
constexpr const char* kHandHeldNotice =
    "Hold the phone in front of you and turn it to look around. On a computer: drag with the right mouse "
    "button or press M for mouse look; click or press F to fire.";

}  // namespace

void BuildVRWarning(Scene& scene) {
  // Made first: the viewer canvas takes its transform and the gaze pointer is added to it.
  GameObject* camera = CreateMenuCamera();
  const bool viewer = GameGlobal::sceneLoadMode == Enums::SceneLoadMode::vr;
  GameObject* canvas = nullptr;
  if (viewer) {
    canvas = CreateViewerCanvas("Canvas", camera->transform(), kReference, 4.5f, 0.0035f);
    AddGazePointer(camera);
  } else {
    canvas = CreateScaledCanvas("Canvas");
  }
  // Comes before the other elements because later ones are drawn over it.
  CreateFillImage(canvas, "Backdrop", {0.6f, 0.6f, 0.65f, 1}, BackdropTexture());
  CreateFittedLabel(canvas, "Title", "CHOOSE YOUR ADVENTURE", {0.5f, 1}, {0, -70}, {900, 90}, 60, kTitle);

  // Created ahead of the buttons, whose lambdas capture this pointer.
  VRWarning* warning = GameObject::Create("VRWarning")->AddComponent<VRWarning>();

  // The viewer notice, with the phone going into the viewer.
  Image* vrPanel = CreateImage(canvas, "PnlVrMode", kCentre, {-260, 10}, {520, 420}, kPanel, ButtonTexture());
  CreateFittedLabel(vrPanel->gameObject(), "Heading", "VR MODE", kCentre, {0, 170}, {480, 56}, 38, kTitle);
  Image* phone = CreateImage(vrPanel->gameObject(), "ImageMobile", kCentre, {0, 30}, {150, 188}, kWhite, PhoneTexture());
  CreateFittedLabel(vrPanel->gameObject(), "Notice", kViewerNotice, kCentre, {0, -140}, {480, 110}, 26, kSoft);

  // Takes the same place and size as the viewer panel. Neither is switched off here; both are
  // handed to the component below. Centred at -260 and 520 wide, they span -520 to 0, clear of the
  // buttons, which span 90 to 510.
  Image* normalPanel = CreateImage(canvas, "PnlNormalVrMode", kCentre, {-260, 10}, {520, 420}, kPanel, ButtonTexture());
  CreateFittedLabel(normalPanel->gameObject(), "Heading", "HAND-HELD MODE", kCentre, {0, 170}, {480, 56}, 38, kTitle);
  CreateFittedLabel(normalPanel->gameObject(), "Notice", kHandHeldNotice, kCentre, {0, -10}, {460, 280}, 28, kSoft);

  // The buttons; the message box (made below, so it is drawn over them) answers a mode that
  // is not in this build yet.
  auto box = std::make_shared<Handle<GameObject>>();
  Engine* engine = scene.engine();
  // The message box does not exist yet, so the lambda shares the handle through `box`, which is
  // filled further down. A handle captured by value would stay empty.
  CreateButton(canvas, "BtnFaunaria", "FAUNARIA", kCentre, {300, 120}, {420, 96}, [warning, engine, box] {
    // Asked at each press, not while the screen is built.
    if (engine->HasScene(SceneFlow::kPlayFaunaria)) {
      warning->PlayFaunaria();
    } else if (GameObject* b = box->Get()) {
      b->SetActive(true);
    }
  });
  CreateButton(canvas, "BtnQuarrymark", "QUARRYMARK", kCentre, {300, 0}, {420, 96}, [warning] { warning->PlayQuarrymark(); });
  CreateButton(canvas, "BtnBack", "BACK", kCentre, {300, -120}, {420, 76}, [warning] { warning->MainMenu(); },
               kQuietButton);

  Image* dim = CreateFillImage(canvas, "MessageBox", {0, 0, 0, 0.6f});
  // While the box is up, the dimmed layer takes the presses that would otherwise reach the buttons
  // behind it.
  dim->blocksPointer = true;
  GameObject* board = CreateImage(dim->gameObject(), "Board", kCentre, {0, 0}, {560, 260}, kPanel, ButtonTexture())->gameObject();
  CreateFittedLabel(board, "TxtMessage", "Coming soon", kCentre, {0, 40}, {500, 100}, 40, kWhite);
  *box = dim->gameObject();
  CreateButton(board, "BtnOk", "OK", kCentre, {0, -80}, {200, 60}, [box] {
    if (GameObject* b = box->Get()) b->SetActive(false);
  });
  // Switched off last, with the board, text and OK button as its children, so one SetActive shows
  // or hides them all.
  dim->gameObject()->SetActive(false);

  warning->pnlVrMode = vrPanel->gameObject();
  warning->pnlNormalVrMode = normalPanel->gameObject();
  warning->imageMobile = phone->GetComponent<RectTransform>();
}

}  // namespace content
