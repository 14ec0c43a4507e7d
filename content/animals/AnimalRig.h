#pragma once
// The rig of a four-legged animal (or a bird on two legs): named parts, each a child transform
// with its own low-poly mesh, so clips can drive them by name. Built from a species' shape.
//
//   Model (the object the Animation sits on)
//     Body ── Neck ── Head ── Jaw, EarL, EarR
//          ├─ Tail
//          ├─ UpperLegFL ── LowerLegFL   (front left; FR, HL, HR likewise; a bird has no front legs)
//          └─ WingL, WingR               (birds only)
#include <array>
#include <string>
#include <vector>

#include "content/animals/Bestiary.h"
#include "engine/render/Mesh.h"

namespace content {

enum class Part {
  Body, Neck, Head, Jaw, EarL, EarR, Tail,
  UpperLegFL, LowerLegFL, UpperLegFR, LowerLegFR,
  UpperLegHL, LowerLegHL, UpperLegHR, LowerLegHR,
  WingL, WingR,
  Count
};
inline constexpr int kPartCount = static_cast<int>(Part::Count);

// The transform name of a part ("Body", "UpperLegFL", ...).
const char* PartName(Part part);

struct RigPart {
  Part part;
  Part parent;  // Part::Count: a child of the model object
  vec3 localPosition;
  vec3 restEuler;  // degrees
  engine::MeshPtr mesh;
};

struct AnimalRig {
  const Species* species = nullptr;
  std::vector<RigPart> parts;  // parents before their children

  bool Has(Part part) const;
  const RigPart* Find(Part part) const;
  // Total triangles of all part meshes.
  int triangleCount() const;
};

AnimalRig BuildRig(const Species& species);

}  // namespace content
