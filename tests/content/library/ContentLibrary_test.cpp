/*
 * Checks that clearing the shared content library and generating it again yields identical data,
 * and that lookups between clears return the same objects. The Bytes helpers flatten a mesh or
 * clip into a string, Everything joins these for landscape, animals and props, and the first test
 * compares two such strings made on either side of a Clear. Both tests clear first, because the
 * library is reached through a static Get and would otherwise still hold what an earlier test
 * generated.
 */
#include "content/ContentLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

#include "content/animals/Bestiary.h"

namespace content {
namespace {

// Every byte of a mesh's arrays, for comparing generations.
std::string Bytes(const engine::Mesh& m) {
  std::string out;
  // Copies raw memory, so arrays compare equal only when they match bit for bit, not merely within
  // a tolerance.
  auto add = [&](const auto& v) { out.append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(v[0])); };
  add(m.vertices);
  add(m.normals);
  add(m.colors);
  add(m.uv);
  add(m.triangles);
  return out;
}

std::string Bytes(const engine::AnimationClip& c) {
  std::string out = c.name;
  for (const auto& t : c.tracks) {
    out += t.target;
    out.append(reinterpret_cast<const char*>(t.rotation.data()), t.rotation.size() * sizeof(t.rotation[0]));
    out.append(reinterpret_cast<const char*>(t.position.data()), t.position.size() * sizeof(t.position[0]));
  }
  return out;
}

// All generated data of the library, in a fixed order.
std::string Everything() {
  ContentLibrary& library = ContentLibrary::Get();
  library.GenerateAll();
  std::string out;
  const LandscapeAssets& l = library.landscape();
  out.append(reinterpret_cast<const char*>(l.terrainData.heights.data()), l.terrainData.heights.size() * sizeof(float));
  for (const auto& m : l.terrainMeshes) out += Bytes(*m);
  for (const auto& v : l.vegetation) out += v.shader + Bytes(*v.mesh);
  for (const Species& s : AllSpecies()) {
    const AnimalModel* a = library.Animal(s.name);
    for (const auto& p : a->rig.parts) out += Bytes(*p.mesh);
    for (const auto& c : a->clips) out += Bytes(*c);
  }
  const PropAssets& p = library.props();
  for (const auto* m : {p.rifle.get(), p.muzzleFlash.get(), p.crate.get(), p.fullView.get(), p.bloodVignette.get()}) out += Bytes(*m);
  out += Bytes(*p.gunIdle) + Bytes(*p.gunShoot);
  return out;
}

TEST(ContentLibrary, GeneratesTheSameBytesEveryTime) {
  ContentLibrary::Clear();
  const std::string first = Everything();
  ContentLibrary::Clear();
  const std::string second = Everything();
  // Without a minimum size the comparison would also pass on two empty strings.
  EXPECT_GT(first.size(), 1'000'000u);
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary strings on failure.
  EXPECT_TRUE(first == second);
}

TEST(ContentLibrary, SharesOneCopyUntilCleared) {
  ContentLibrary::Clear();
  const AnimalModel* wolf = ContentLibrary::Get().Animal("wolf");
  EXPECT_EQ(ContentLibrary::Get().Animal("wolf"), wolf);
  EXPECT_EQ(ContentLibrary::Get().Animal("wolf")->rig.parts.front().mesh, wolf->rig.parts.front().mesh);
  const engine::TerrainData* field = &ContentLibrary::Get().landscape().terrainData;
  EXPECT_EQ(&ContentLibrary::Get().landscape().terrainData, field);
  EXPECT_EQ(ContentLibrary::Get().SharedMaterial("LitFlat"), ContentLibrary::Get().SharedMaterial("LitFlat"));
  EXPECT_GT(ContentLibrary::Get().ApproximateBytes(), 0u);
}

}  // namespace
}  // namespace content
