#pragma once
// A contact sheet of the generated content, for review by eye: every species standing idle and
// in mid-run, the gun, the health pickup and a view over the landscape, in one PNG.
#include <string>

namespace content {

// Renders offscreen (its own engine) and writes `path`; false (logged) when it cannot.
// The engine has no text rendering yet, so the tiles carry no labels: the log lists them in
// order (left to right, top to bottom).
bool RenderGallery(const std::string& path);

}  // namespace content
