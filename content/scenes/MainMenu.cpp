/*
 * Lays out the whole menu on one canvas: backdrop and title first, then the main and settings
 * panels, then the two dialogs made after the panels they cover. The MainMenu component is created
 * early so that buttons can call it, but it gets its references to the finished pieces only at the
 * end. From then on the buttons drive the component, and the component works on those references.
 */
#include "content/scenes/MainMenu.h"

#include "content/menus/MenuArt.h"
#include "content/menus/MenuKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalStack.h"
#include "game/ads/AdStartupManager.h"
#include "game/ads/ConsentController.h"
#include "game/menus/MainMenu.h"

using namespace engine;
using namespace content::menus;

namespace content {
namespace {

const vec2 kCentre{0.5f, 0.5f};
constexpr const char* kPrivacyOptionsUnavailable = "The privacy options cannot be opened right now. Try again later.";

// A panel plate of `size` in the middle of the screen, `y` above the centre.
GameObject* Panel(GameObject* parent, const std::string& name, const vec2& size, float y = 0) {
  return CreateImage(parent, name, kCentre, {0, y}, size, kPanel, ButtonTexture())->gameObject();
}

// A dimmed screen that keeps the pointer off what lies behind a dialog, and the dialog.
GameObject* Dialog(GameObject* canvas, const std::string& name, const vec2& size) {
  // The dimmed screen carries the dialog's name and is the object returned, with the plate as its
  // child "Board". Showing or hiding that one object therefore takes the board and its buttons
  // along.
  Image* dim = CreateFillImage(canvas, name, {0, 0, 0, 0.6f});
  dim->blocksPointer = true;
  Panel(dim->gameObject(), "Board", size);
  return dim->gameObject();
}

}  // namespace

void BuildMainMenu(Scene& /*scene*/) {
  CreateMenuCamera();
  GameObject* canvas = CreateScaledCanvas("Canvas");
  CreateFillImage(canvas, "Backdrop", kWhite, BackdropTexture());
  CreateFittedLabel(canvas, "Title", "FAUNARIA", {0.5f, 1}, {0, -95}, {800, 120}, 92, kTitle);

  // The component first, so every button can be bound to it.
  MainMenu* menu = GameObject::Create("MainMenu")->AddComponent<MainMenu>();
  // Turns a MainMenu method into a button action. The pointer is captured by value because the
  // action outlives this function. Only methods without parameters fit, which is why the settings
  // and back buttons, which pass a bool, have lambdas of their own.
  auto bind = [menu](void (MainMenu::*operation)()) { return [menu, operation] { (menu->*operation)(); }; };

  GameObject* pnlMenu = Panel(canvas, "PnlMenu", {480, 440}, -60);
  Button* play = CreateButton(pnlMenu, "BtnPlay", "PLAY", kCentre, {0, 150}, {400, 70}, bind(&MainMenu::PlayGame));
  Button* settings = CreateButton(pnlMenu, "BtnSettings", "SETTINGS", kCentre, {0, 66}, {400, 62},
                                  [menu] { menu->ShowSettingsOnClick(true); }, kQuietButton);
  Button* rate = CreateButton(pnlMenu, "BtnRate", "RATE THE GAME", kCentre, {0, -10}, {400, 62},
                              bind(&MainMenu::RateOnClick), kQuietButton);
  Button* exit = CreateButton(pnlMenu, "BtnExit", "EXIT", kCentre, {0, -86}, {400, 62}, bind(&MainMenu::ExitGame),
                              kQuietButton);
  // The rate button shows from the third start on; the column closes up without it.
  pnlMenu->AddComponent<VerticalStack>([&](VerticalStack& column) {
    // The link buttons are left out of the column and keep their own row at the bottom.
    for (Button* b : {play, settings, rate, exit}) column.items.emplace_back(b->GetComponent<RectTransform>());
    column.spacing = 14;
    column.centreY = 36;
    // The heights, 70 + 3 × 62, and three gaps of 14 make 298 units. About a centre of 36 that
    // runs from 185 down to -113, clear of the link row, whose top edge is at -148.
    column.Arrange();
  });
  CreateButton(pnlMenu, "BtnFacebook", "FACEBOOK", kCentre, {-140, -172}, {128, 48}, bind(&MainMenu::FacebookOnClick),
               kQuietButton);
  CreateButton(pnlMenu, "BtnInstagram", "INSTAGRAM", kCentre, {0, -172}, {128, 48}, bind(&MainMenu::InstagramOnClick),
               kQuietButton);
  CreateButton(pnlMenu, "BtnPrivacy", "PRIVACY POLICY", kCentre, {140, -172}, {128, 48},
               bind(&MainMenu::PrivacyPolicyOnClick), kQuietButton);

  GameObject* pnlSettings = Panel(canvas, "PnlSettings", {620, 400}, -60);
  CreateFittedLabel(pnlSettings, "Heading", "SETTINGS", kCentre, {0, 150}, {560, 60}, 40, kTitle);
  CreateFittedLabel(pnlSettings, "TxtVrMode", "VR MODE", kCentre, {-140, 62}, {280, 60}, 30, kWhite,
                    TextAlignment::Left);
  // CreateButton fills this with the button's own label, which is passed to the menu below so that
  // the caption can follow the setting.
  Text* vrState = nullptr;
  CreateButton(pnlSettings, "BtnVrMode", "On", kCentre, {150, 62}, {240, 60}, bind(&MainMenu::VrModeOnClick), kButton,
               &vrState);
  Text* controller = CreateFittedLabel(pnlSettings, "TxtController", "CONTROLLER", kCentre, {-140, -18}, {280, 60}, 30,
                                       kWhite, TextAlignment::Left);
  Text* controllerState = nullptr;
  CreateButton(pnlSettings, "BtnController", "Automatic", kCentre, {150, -18}, {240, 60},
               bind(&MainMenu::ControllerOnClick), kButton, &controllerState);
  // The consent given at the first start can be changed here, when the run has the ads
  // start-up that asked for it.
  const bool privacyOptions = AdStartupManager::Existing() != nullptr;
  // Decided once, while the scene is built: the button is either there or not for as long as this
  // menu lives, and BACK is placed to match.
  if (privacyOptions) {
    CreateButton(pnlSettings, "BtnPrivacyOptions", "PRIVACY OPTIONS", kCentre, {-145, -130}, {270, 62},
                 [menu] {
                   // Looked up again at the click instead of keeping the object seen while
                   // building, as it may be gone by then. Without it, or without its consent
                   // controller, the click does nothing.
                   AdStartupManager* ads = AdStartupManager::Existing();
                   ConsentController* consent = ads ? ads->GetComponent<ConsentController>() : nullptr;
                   if (!consent) return;
                   // Without a network the form cannot come: say so rather than do nothing.
                   consent->ShowPrivacyOptionsForm([m = Handle<MainMenu>(menu)](const std::optional<std::string>& error) {
                     // The answer can come after the menu has been destroyed, so the callback
                     // holds a handle and checks it before use. No error means there is nothing to
                     // tell the player.
                     if (MainMenu* shown = m.Get(); shown && error) shown->ShowMessage(kPrivacyOptionsUnavailable);
                   });
                 },
                 kQuietButton);
  }
  // Next to the privacy button, BACK covers 10 to 280 and its neighbour -280 to -10, a gap of 20
  // between them. Alone it moves to the middle and is 300 wide.
  CreateButton(pnlSettings, "BtnBack", "BACK", kCentre, {privacyOptions ? 145.0f : 0.0f, -130},
               {privacyOptions ? 270.0f : 300.0f, 62}, [menu] { menu->ShowSettingsOnClick(false); }, kQuietButton);

  GameObject* messageBox = Dialog(canvas, "MessageBox", {600, 280});
  // The name must match the one Dialog() gives its plate, because the result is used without a
  // check.
  GameObject* board = messageBox->transform()->Find("Board")->gameObject();
  Text* message = CreateFittedLabel(board, "TxtMessage", "", kCentre, {0, 40}, {560, 140}, 34, kWhite);
  CreateButton(board, "BtnOk", "OK", kCentre, {0, -85}, {220, 60}, bind(&MainMenu::HideMessage));

  GameObject* messageRate = Dialog(canvas, "MessageRate", {680, 340});
  GameObject* rateBoard = messageRate->transform()->Find("Board")->gameObject();
  // Left empty here and passed to the menu, which holds it as txtRateTitle; the question below it
  // is fixed and isn't kept.
  Text* rateTitle = CreateFittedLabel(rateBoard, "TxtRateTitle", "", kCentre, {0, 120}, {620, 64}, 44, kTitle);
  CreateFittedLabel(rateBoard, "TxtRateQuestion", "Enjoying the game? A rating in the store helps us a lot.", kCentre,
                    {0, 35}, {620, 100}, 30, kWhite);
  // Three answers 190 wide at -215, 0 and 215 leave gaps of 25 and span 620, the same width as the
  // title above.
  CreateButton(rateBoard, "BtnRateYes", "RATE NOW", kCentre, {-215, -95}, {190, 62}, bind(&MainMenu::RateMessageYes));
  CreateButton(rateBoard, "BtnRateLater", "LATER", kCentre, {0, -95}, {190, 62}, bind(&MainMenu::RateMessageRemindMeLater),
               kQuietButton);
  CreateButton(rateBoard, "BtnRateNo", "NO, THANKS", kCentre, {215, -95}, {190, 62}, bind(&MainMenu::RateMessageNo),
               kQuietButton);

  // The hand-over can wait until here because the button actions run on a click, not while the
  // scene is being built. A new piece that the menu has to change needs its reference set here
  // too.
  menu->messageBox = messageBox;
  menu->txtMessage = message;
  menu->btnRate = rate->gameObject();
  menu->pnlMenu = pnlMenu;
  menu->pnlSettings = pnlSettings;
  menu->txtVrModeState = vrState;
  menu->txtController = controller;
  menu->txtControllerState = controllerState;
  menu->messageRate = messageRate;
  menu->txtRateTitle = rateTitle;
}

}  // namespace content
