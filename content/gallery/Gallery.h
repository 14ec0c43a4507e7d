#pragma once
// A contact sheet of the generated content, for review by eye: every species standing idle and
// in mid-run, the gun, the health pickup and a view over the landscape, in one PNG.
#include <string>

namespace content {

// Renders offscreen with an engine and GL context of its own (made current, and the screen
// size set, for the time it runs: call it before or instead of opening the game's window) and
// writes `path`; false (logged) when it cannot.
// The engine has no text rendering yet, so the tiles carry no labels: the log lists them in
// order (left to right, top to bottom).
bool RenderGallery(const std::string& path);

}  // namespace content
