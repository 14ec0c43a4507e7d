#pragma once
// The pieces the menu screens are made of: a camera over a plain background, scaled screen
// canvases and world canvases for the viewer, pictures, buttons with a caption that keeps
// inside them, and progress bars. Sizes are canvas units of the 1280 × 720 reference screen.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content::menus {

inline constexpr engine::vec2 kReference{1280, 720};
inline const engine::vec4 kBackground{0.05f, 0.09f, 0.12f, 1};
inline const engine::vec4 kPanel{0.09f, 0.15f, 0.19f, 0.94f};
inline const engine::vec4 kButton{0.16f, 0.40f, 0.33f, 1};
inline const engine::vec4 kQuietButton{0.20f, 0.27f, 0.33f, 1};
inline const engine::vec4 kTitle{1, 0.88f, 0.52f, 1};
inline const engine::vec4 kWhite{1, 1, 1, 1};
inline const engine::vec4 kSoft{0.80f, 0.86f, 0.88f, 1};

// The scene's main camera at the origin looking along +Z, clearing to `background`.
engine::GameObject* CreateMenuCamera(const engine::vec4& background = kBackground);
// A screen canvas that keeps the reference box on screen at every window shape (the
// scenes' own screen canvas).
engine::GameObject* CreateScaledCanvas(const std::string& name);
// A world canvas of `size` units standing `distance` m ahead of the camera, 1 unit = `metres`.
engine::GameObject* CreateViewerCanvas(const std::string& name, engine::Transform* camera, const engine::vec2& size,
                                       float distance = 2.5f, float metres = 0.0035f);
// A gaze pointer on the camera with its dot on a small canvas ahead of the eyes.
void AddGazePointer(engine::GameObject* camera);

// An element of `size` placed by `anchor` and `position` (of its centre from the anchor).
engine::GameObject* CreateElement(engine::GameObject* parent, const std::string& name, const engine::vec2& anchor,
                                  const engine::vec2& position, const engine::vec2& size);
// An element filling its parent.
engine::GameObject* CreateFill(engine::GameObject* parent, const std::string& name);
// A picture filling its parent.
engine::Image* CreateFillImage(engine::GameObject* parent, const std::string& name, const engine::vec4& colour,
                               engine::TexturePtr texture = nullptr);
engine::Image* CreateImage(engine::GameObject* parent, const std::string& name, const engine::vec2& anchor,
                           const engine::vec2& position, const engine::vec2& size, const engine::vec4& colour,
                           engine::TexturePtr texture = nullptr);
// A label that shrinks to fit its box, with a margin on every side.
engine::Text* CreateFittedLabel(engine::GameObject* parent, const std::string& name, const std::string& text,
                                const engine::vec2& anchor, const engine::vec2& position, const engine::vec2& size,
                                float fontSize, const engine::vec4& colour,
                                engine::TextAlignment alignment = engine::TextAlignment::Center);
// A button: a coloured plate that brightens under the pointer and darkens when pressed, and
// its caption (returned through `caption` when asked for).
engine::Button* CreateButton(engine::GameObject* parent, const std::string& name, const std::string& text,
                             const engine::vec2& anchor, const engine::vec2& position, const engine::vec2& size,
                             std::function<void()> onClick, const engine::vec4& colour = kButton,
                             engine::Text** caption = nullptr);
// A bar with a track and a fill that grows from the left.
engine::Slider* CreateProgressBar(engine::GameObject* parent, const std::string& name, const engine::vec2& anchor,
                                  const engine::vec2& position, const engine::vec2& size);

}  // namespace content::menus
