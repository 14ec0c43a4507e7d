/*
 * Lays out the consent card over a scrim and reports the player's answer through one callback. The
 * texts are wrapped and measured first because the card's height depends on their line counts;
 * then the rows are placed downwards from the top edge and the buttons from the corners. Nothing
 * here closes the form: the buttons only pass on a choice.
 */
#include "engine/ads/ConsentFormOverlay.h"

#include <algorithm>

#include "engine/ads/AdWidgets.h"
#include "engine/core/Application.h"

namespace engine::adui {

void BuildConsentForm(GameObject* canvas, const vec2& area, const FormPage& page,
                      const std::function<void(FormChoice)>& press) {
  const AdStyle u = AdStyle::For(area);
  // The scrim swallows presses meant for the game beneath; it reaches past the area so a
  // form standing in front of a headset still fills the view when the head turns.
  GameObject* scrim = Element(canvas, "Scrim", Box::Fill(3 * std::max(area.x, area.y)));
  // Keys and the gamepad cannot pick the game's buttons beneath either.
  AddImage(scrim, nullptr, AdStyle::kScrim)->blocksPointer = true;
  // This button has no onClick, so a press on the scrim answers nothing and the form stays.
  scrim->AddComponent<Button>();

  // At scale 1 an area 400 wide gives a card of 376, an inner width of 328 and, after the gap of
  // 12, two buttons of 158 each.
  const float width = std::min(u(460), area.x - u(24));
  const float pad = u(24);
  const float inner = width - 2 * pad;
  const float titleSize = u(21), bodySize = u(13.5f), noteSize = u(12.5f), buttonSize = u(14);
  const std::string body = Wrap(page.body, bodySize, inner);
  const std::string note = Wrap(page.note, noteSize, inner);
  const float bodyHeight = LineHeight(bodySize) * static_cast<float>(LineCount(body));
  // Includes the gap of 6 above the note, so a missing note takes no room at all.
  const float noteHeight = note.empty() ? 0 : u(6) + LineHeight(noteSize) * static_cast<float>(LineCount(note));
  const float buttonHeight = u(42);
  // This sum must match the rows and gaps placed below. A row added there without its height here
  // would run into the buttons, which hang from the bottom edge; the 20 is the space above them.
  const float height = pad + u(18) + u(6) + LineHeight(titleSize) + u(10) + bodyHeight + noteHeight + u(20) +
                       buttonHeight + pad;

  const float shadow = u(18);
  GameObject* shade = Element(canvas, "Card shadow", Box::At(vec2(0.5f), vec2(0.5f), vec2(0), vec2(width, height) + 2 * shadow));
  AddImage(shade, ShadowTexture(vec2(width, height), u(18), shadow));
  GameObject* card = Element(canvas, "Card", Box::At(vec2(0.5f), vec2(0.5f), vec2(0), vec2(width, height)));
  AddImage(card, PanelTexture(vec2(width, height), u(18), AdStyle::kCard));

  // Top to bottom, each row placed by its distance from the card's top edge.
  float y = pad;
  // Each call moves y down, so the rows must be requested in the order they appear. At scale 1 the
  // first row starts at 24 and leaves y at 42; the gap of 6 then puts the title at 48.
  auto row = [&](float rowHeight) {
    const Box box = Box::At(vec2(0, 1), vec2(0, 1), vec2(pad, -y), vec2(inner, rowHeight));
    y += rowHeight;
    return box;
  };
  AddLabel(card, "Game", row(u(18)), Application::productName(), u(13), AdStyle::kPrimary);
  y += u(6);
  AddLabel(card, "Title", row(LineHeight(titleSize)), page.title, titleSize, AdStyle::kInk);
  y += u(10);
  AddLabel(card, "Body", row(bodyHeight), body, bodySize, AdStyle::kMutedInk);
  if (!note.empty()) {
    y += u(6);
    // The gap was already added to y, so it is taken off the measured height again.
    AddLabel(card, "Note", row(noteHeight - u(6)), note, noteSize, AdStyle::kInk);
  }

  const float gap = u(12);
  const float buttonWidth = (inner - gap) / 2;
  Button* decline = AddPillButton(card, "Do not consent",
                                  Box::At(vec2(0, 0), vec2(0, 0), vec2(pad, pad), vec2(buttonWidth, buttonHeight)),
                                  "Do not consent", buttonSize, AdStyle::kSecondary, AdStyle::kInk);
  // The callback is captured by value: the reference parameter ends with this function, while the
  // buttons go on living.
  decline->onClick = [press] { press(FormChoice::DoNotConsent); };
  Button* consent = AddPillButton(card, "Consent",
                                  Box::At(vec2(1, 0), vec2(1, 0), vec2(-pad, pad), vec2(buttonWidth, buttonHeight)),
                                  "Consent", buttonSize, AdStyle::kPrimary, AdStyle::kWhite);
  consent->onClick = [press] { press(FormChoice::Consent); };
  Button* close = AddPillButton(card, "Close", Box::At(vec2(1, 1), vec2(1, 1), vec2(-u(14), -u(14)), vec2(u(64), u(28))),
                                "Close", u(12.5f), AdStyle::kSecondary, AdStyle::kMutedInk);
  close->onClick = [press] { press(FormChoice::Close); };
}

}  // namespace engine::adui
