#pragma once
// What a phone viewer is, as data: its lenses' spacing, their distance from the screen, how
// far each lens lets the eye see, and their distortion. The built-in table holds the viewers
// the chooser offers; everything the runtime draws is derived from one of these by pure
// functions (EyeLayout, DistortionMesh).
#include <string>
#include <string_view>
#include <vector>

#include "engine/vr/LensModel.h"

namespace engine {

struct ViewerProfile {
  std::string name;         // the key stored and given to --viewer
  std::string displayName;  // what the chooser shows
  float interLensDistance = 0.064f;  // metres between the lens centres; also the eyes' spacing
  float screenToLens = 0.042f;       // metres
  // The most the lens lets the eye see, in degrees from its axis: towards the nose (inner),
  // away from it (outer), up and down.
  float outerHalfAngle = 40;
  float innerHalfAngle = 40;
  float upperHalfAngle = 40;
  float lowerHalfAngle = 40;
  LensModel lens;
};

// The built-in viewers; the first is the default. Never empty.
const std::vector<ViewerProfile>& BuiltInViewers();
const ViewerProfile& DefaultViewer();
// The built-in viewer of that name, or null.
const ViewerProfile* FindViewer(std::string_view name);
// "classic, wide" for messages.
std::string ViewerNames();

}  // namespace engine
