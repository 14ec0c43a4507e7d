#pragma once
// The physics and render layers the scenes put their objects on.
namespace content {

inline constexpr int kInteractiveLayer = 8;  // gaze targets: buttons, predators, pickups, animals
inline constexpr int kLandscapeLayer = 9;    // terrain, trees and rocks: the gaze rests on them

}  // namespace content
