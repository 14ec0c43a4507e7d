/*
 * Shows a card with the controls over the game: for a while at the first main menu of a first
 * start, and whenever it is toggled. Show sets a deadline in real time and Update hides the card
 * once that has passed.
 */
#include "app/ControlsHint.h"

#include <limits>

#include "content/menus/MenuArt.h"
#include "content/menus/MenuKit.h"
#include "engine/core/Time.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "game/flow/SceneFlow.h"

namespace app {

using namespace content::menus;

ControlsHint* ControlsHint::Create(engine::SettingsStore& store) {
  engine::GameObject* canvas = CreateScaledCanvas("ControlsHint");
  canvas->GetComponent<engine::Canvas>()->sortingOrder = 1000;
  engine::Image* board = CreateImage(canvas, "Card", {0.5f, 0}, {0, 150}, {1000, 240}, {0.03f, 0.05f, 0.07f, 0.88f},
                                     ButtonTexture());
  CreateFittedLabel(board->gameObject(), "Text", kText, {0.5f, 0.5f}, {0, 0}, {1000, 240}, 26, kWhite);
  auto* hint = canvas->AddComponent<ControlsHint>([&](ControlsHint& h) { h.card = board->gameObject(); });
  engine::DontDestroyOnLoad(canvas);
  // Only the card is switched off. The canvas carries this component and must stay active for
  // Update to run.
  board->gameObject()->SetActive(false);
  if (!store.Get(kShownKey)) {
    hint->firstStartPending_ = true;
    store.Set(kShownKey, 1);
  }
  return hint;
}

void ControlsHint::Show(float seconds) {
  // Show(8) at second 20 hides the card after second 28; a repeated call replaces the deadline.
  hideAt_ = engine::Time::realtimeSinceStartup() + seconds;
  if (engine::GameObject* c = card.Get()) c->SetActive(true);
}

void ControlsHint::Toggle() {
  if (shown()) {
    hideAt_ = 0;
    if (engine::GameObject* c = card.Get()) c->SetActive(false);
  } else {
    // An infinite deadline is never passed, so a card opened by hand stays until toggled again.
    Show(std::numeric_limits<float>::infinity());
  }
}

bool ControlsHint::shown() const { return card && card->activeSelf(); }

void ControlsHint::Update() {
  // Waits for the main menu, then clears the flag so this happens once.
  if (firstStartPending_ && engine::Engine::Current() &&
      engine::Engine::Current()->activeScene().name() == SceneFlow::kMainMenu) {
    firstStartPending_ = false;
    Show(kFirstStartSeconds);
  }
  if (shown() && engine::Time::realtimeSinceStartup() > hideAt_) {
    if (engine::GameObject* c = card.Get()) c->SetActive(false);
  }
}

}  // namespace app
