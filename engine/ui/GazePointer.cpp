/*
 * Casts a ray from this object each frame, times how long it stays on one interactable button and
 * clicks it when the dwell is full. Update settles the target before it asks for progress(), and
 * draws the reticle last so that it shows the state just reached.
 */
#include "engine/ui/GazePointer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

float GazePointer::progress() const {
  if (!gazed_) return 0;
  if (fired_) return 1;
  const double held = Time::realtimeSinceStartup() - gazeStart_;
  // A dwell of zero or less counts as full at once, which also avoids the division.
  return dwellTime > 0 ? std::clamp(static_cast<float>(held / dwellTime), 0.0f, 1.0f) : 1.0f;
}

void GazePointer::Update() {
  UISystem* ui = UISystem::Find();
  const auto hit = ui ? ui->RaycastWorld(transform()->position(), transform()->forward(), maxDistance) : std::nullopt;
  Button* looked = hit ? hit->button : nullptr;
  if (looked && !looked->interactable) looked = nullptr;
  // Only a change of target restarts the clock and allows another click.
  if (looked != gazed_.Get()) {
    gazed_ = looked;
    gazeStart_ = Time::realtimeSinceStartup();
    fired_ = false;
  }
  if (ui) ui->SetGazed(looked);
  if (looked && !fired_ && progress() >= 1) {
    fired_ = true;
    looked->Click();
  }
  ShowReticle();
}

void GazePointer::OnDisable() {
  if (UISystem* ui = UISystem::Find()) ui->SetGazed(nullptr);
  gazed_.Reset();
}

void GazePointer::ShowReticle() {
  Image* image = reticle.Get();
  if (!image) return;
  const bool aiming = gazed_.Get() != nullptr;
  image->color = aiming ? aimColor : idleColor;
  if (auto* rect = image->GetComponent<RectTransform>()) {
    // Sizes 10 and 22 at half the dwell give 16.
    const float size = aiming ? idleSize + (aimSize - idleSize) * progress() : idleSize;
    rect->sizeDelta = vec2(size);
  }
}

}  // namespace engine
