#pragma once
// The consent and privacy-options forms as the player sees them: a dimmed screen, a card
// with the title, the text and the buttons "Consent", "Do not consent" and "Close".
#include <functional>

#include "engine/ads/AdPresenter.h"
#include "engine/core/GameObject.h"

namespace engine::adui {

// Fills `canvas` (laid out over `area` units) with the form; the buttons call `press`.
void BuildConsentForm(GameObject* canvas, const vec2& area, const FormPage& page,
                      const std::function<void(FormChoice)>& press);

}  // namespace engine::adui
