/*
 * Builds an overlay from a canvas kept across scene loads, a tinted plate and a centred text, and
 * keeps the text in step with the pilot's doing(). Create makes the objects first and adds the
 * label component last, because that needs the finished text for its handle. Update then reads the
 * pilot and the handle every frame.
 */
#include "game/autoplay/AutopilotLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/autoplay/Autopilot.h"

using namespace engine;

AutopilotLabel* AutopilotLabel::Create(const Autopilot* pilot) {
  GameObject* root = GameObject::Create("AutopilotLabel");
  DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = 900;
  GameObject* plate = GameObject::Create("Plate", root->transform());
  plate->AddComponent<RectTransform>([](RectTransform& r) {
    // Low in the middle: the titles and the score stand at the top, the stick and the gun low
    // at the sides, the viewer's gear right at the foot.
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0};
    // Measured from the bottom edge, where anchor and pivot sit: the plate spans 64 to 94 units
    // up.
    r.anchoredPosition = {0, 64};
    r.sizeDelta = {440, 30};
  });
  plate->AddComponent<Image>()->color = {0.05f, 0.05f, 0.08f, 0.7f};
  GameObject* text = GameObject::Create("Text", plate->transform());
  text->AddComponent<RectTransform>([](RectTransform& r) {
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // Stretched over the plate less 12 in width: 428 of its 440.
    r.sizeDelta = {-12, 0};
  });
  Text* t = text->AddComponent<Text>([](Text& label) {
    label.text = "AUTOPILOT";
    label.fontSize = 16;
    label.color = {1, 0.8f, 0.3f, 1};
    label.alignment = TextAlignment::Center;
  });
  return root->AddComponent<AutopilotLabel>([&](AutopilotLabel& l) {
    l.pilot = pilot;
    l.label = Handle<Text>(t);
  });
}

void AutopilotLabel::Update() {
  Text* t = label.Get();
  if (!t) return;
  const std::string text =
      !pilot ? "AUTOPILOT (replay)" : pilot->doing().empty() ? "AUTOPILOT" : "AUTOPILOT: " + pilot->doing();
  if (t->text != text) t->text = text;
}
