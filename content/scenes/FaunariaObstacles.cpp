/*
 * Goes once through the landscape's placements and hangs an invisible collider object under one
 * "Obstacles" root for each fence gap, tree and rock that qualifies. Obstacle() makes the tagged
 * object, the loop gives it a shape, and Finish() adds the components that act on it. Only trees
 * and rocks are held to the radius; fence posts are dealt with before that test.
 */
#include "content/scenes/FaunariaObstacles.h"

#include <cmath>
#include <string>

#include "content/ContentLibrary.h"
#include "content/scenes/FaunariaAnimals.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/animals/DetectableObjectCreator.h"

using namespace engine;

namespace content {
namespace {

GameObject* Obstacle(const std::string& name, Transform* parent, const vec3& position) {
  GameObject* o = GameObject::Create(name, parent);
  o->SetTag("Obstacles");
  o->SetLayer(kObstacleLayer);
  o->transform()->SetPosition(position);
  return o;
}

void Finish(GameObject* o) {
  o->AddComponent<NavMeshObstacle>();
  o->AddComponent<DetectableObjectCreator>();
}

}  // namespace

ObstacleSet CreateObstacles(float radius) {
  ObstacleSet set;
  set.root = GameObject::Create("Obstacles");
  const Placement* previousPost = nullptr;
  for (const Placement& p : ContentLibrary::Get().landscape().placements) {
    if (p.kind == PlantKind::FencePost) {
      // Neighbouring posts in the list are joined only when less than 4 m apart: 3 m gets a rail,
      // while a 5 m gap stays open as the gate.
      if (previousPost && glm::distance(previousPost->position, p.position) < 4) {
        const vec3 a = previousPost->position, b = p.position;
        GameObject* rail = Obstacle("FenceRail" + std::to_string(set.fenceRails++), set.root->transform(), (a + b) * 0.5f);
        // The rail's own z axis points from post to post, so the box's depth can be the post
        // distance. The height difference is dropped to keep the box level.
        rail->transform()->SetRotation(math::LookRotation(vec3(b.x - a.x, 0, b.z - a.z)));
        rail->AddComponent<BoxCollider>([&](BoxCollider& c) {
          c.SetCenter({0, 0.6f, 0});
          c.SetSize({0.15f, 1.2f, glm::distance(a, b)});
        });
        Finish(rail);
      }
      // Moves on even when no rail was made, so the next one starts beyond the gap. It points into
      // the landscape's list, which must not change during the loop.
      previousPost = &p;
      continue;
    }
    const bool tree = p.kind == PlantKind::Pine || p.kind == PlantKind::Oak || p.kind == PlantKind::Birch;
    if ((!tree && p.kind != PlantKind::Rock) || glm::length(vec2(p.position.x, p.position.z)) > radius) continue;
    if (tree) {
      GameObject* trunk = Obstacle("Tree" + std::to_string(set.trees++), set.root->transform(), p.position);
      trunk->AddComponent<CapsuleCollider>([&](CapsuleCollider& c) {
        c.SetCenter({0, 2, 0});
        // Scale widens the trunk but doesn't raise it: at scale 2 the radius is 0.7 m and the
        // height still 4 m.
        c.SetRadius(0.35f * p.scale);
        c.SetHeight(4);
      });
      Finish(trunk);
    } else {
      GameObject* rock = Obstacle("Rock" + std::to_string(set.rocks++), set.root->transform(), p.position);
      rock->AddComponent<SphereCollider>([&](SphereCollider& c) {
        // Sunk on purpose: at scale 2 the centre is 0.4 m up and the radius 1.5 m, so the sphere
        // reaches below the ground.
        c.SetCenter({0, 0.2f * p.scale, 0});
        c.SetRadius(0.75f * p.scale);
      });
      Finish(rock);
    }
  }
  return set;
}

}  // namespace content
