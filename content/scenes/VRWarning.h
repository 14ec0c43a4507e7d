#pragma once
// "VRWarning": the mode selection with its two notices (viewer and hand-held), the moving
// phone picture, the Faunaria, Quarrymark and back buttons, and a message box. Entered in
// the viewer (load mode vr) it stands in the world ahead of the eyes and is pressed by gaze;
// otherwise it is a screen canvas.
#include "engine/core/Scene.h"

namespace content {

void BuildVRWarning(engine::Scene& scene);

}  // namespace content
