#pragma once
// The menus' pictures, drawn by code once per run and shared: white shapes (so an image's
// colour tints them) and the coloured logo, backdrop and phone-in-viewer picture.
#include "engine/render/Texture.h"

namespace content::menus {

// A round dot with a soft edge.
engine::TexturePtr DotTexture();
// A plate with rounded corners, for buttons and panels.
engine::TexturePtr ButtonTexture();
// The game's emblem: a stag's antlers over hills under a low sun, in a ring.
engine::TexturePtr LogoTexture();
// Dusk over layered hills, for the menu's background.
engine::TexturePtr BackdropTexture();
// A phone going into a head-mounted viewer, seen from the side.
engine::TexturePtr PhoneTexture();

}  // namespace content::menus
