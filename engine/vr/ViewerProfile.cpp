#include "engine/vr/ViewerProfile.h"

namespace engine {

const std::vector<ViewerProfile>& BuiltInViewers() {
  static const std::vector<ViewerProfile> viewers = {
      // The folded-card viewer most phones first met: small lenses, a gentle field.
      {"classic", "Classic card viewer", 0.064f, 0.042f, 40, 40, 40, 40, LensModel(0.441f, 0.156f)},
      // Larger lenses closer to the screen: a wider field and stronger distortion.
      {"wide", "Wide-angle viewer", 0.064f, 0.039f, 50, 50, 50, 50, LensModel(0.34f, 0.55f)},
      // Plastic headsets with adjustable straps: between the two.
      {"headset", "Strap-on headset", 0.062f, 0.040f, 45, 42, 45, 45, LensModel(0.38f, 0.30f)},
  };
  return viewers;
}

const ViewerProfile& DefaultViewer() { return BuiltInViewers().front(); }

const ViewerProfile* FindViewer(std::string_view name) {
  for (const ViewerProfile& v : BuiltInViewers()) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

std::string ViewerNames() {
  std::string names;
  for (const ViewerProfile& v : BuiltInViewers()) names += (names.empty() ? "" : ", ") + v.name;
  return names;
}

}  // namespace engine
