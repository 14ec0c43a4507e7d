#pragma once
// Interface pieces the scenes share: screen and world canvases, labels and panels.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Text.h"

namespace content {

// A canvas over the screen, laid out in units of a 1280 × 720 screen that scale with the
// window, so the whole of that box stays on screen from portrait to 21:9.
engine::GameObject* CreateScreenCanvas(const std::string& name, engine::Transform* parent = nullptr);
// A canvas standing in the world, `size` canvas units wide and high, `metresPerUnit` each;
// it reads from a viewer looking along its forward axis.
engine::GameObject* CreateWorldCanvas(const std::string& name, engine::Transform* parent, const engine::vec2& size,
                                      float metresPerUnit = 0.01f);
// A text label on a canvas (or on another element), placed by anchor and position; it keeps
// a margin inside its box and shrinks when the text would not fit.
engine::Text* CreateLabel(engine::GameObject* parent, const std::string& name, const std::string& text,
                          const engine::vec2& anchor, const engine::vec2& position, const engine::vec2& size,
                          float fontSize, const engine::vec4& colour,
                          engine::TextAlignment alignment = engine::TextAlignment::Center);
// A flat coloured panel (a thin box mesh) of `size` metres, lit by the scene.
engine::GameObject* CreatePanel(const std::string& name, engine::Transform* parent, const engine::vec2& size,
                                const engine::vec4& colour);

}  // namespace content
