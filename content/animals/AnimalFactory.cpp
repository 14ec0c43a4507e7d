/*
 * Turns a species name into a scene object: the library supplies the shared rig, material and
 * clips, and a root with a collider is set up before the part hierarchy grows beneath it. Parts
 * are created in rig order, so each can hang from a parent made earlier. The clips go on last,
 * onto the object above the parts.
 */
#include "content/animals/AnimalFactory.h"

#include "content/ContentLibrary.h"
#include "engine/animation/Animation.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::GameObject* CreateAnimal(std::string_view speciesName, const engine::vec3& position, float heading, engine::Transform* parent) {
  ContentLibrary& library = ContentLibrary::Get();
  const AnimalModel* model = library.Animal(speciesName);
  const bool known = model != nullptr;
  // The fallback relies on the library having "wolf", since the next line dereferences whatever
  // comes back.
  if (!known) model = library.Animal("wolf");
  const Species& species = *model->rig.species;

  engine::GameObject* root = engine::GameObject::Create(known ? species.displayName : std::string(speciesName), parent);
  root->transform()->SetLocalPosition(position);
  root->transform()->SetLocalRotation(engine::math::Euler(0, heading, 0));
  const BodyCollider body = BodyColliderOf(species);
  auto* capsule = root->AddComponent<engine::CapsuleCollider>();
  capsule->SetDirection(2);
  capsule->SetCenter(body.center);
  capsule->SetRadius(body.radius);
  capsule->SetHeight(body.height);

  engine::GameObject* modelObject = engine::GameObject::Create("Model", root->transform());
  engine::MaterialPtr material = model->material;
  if (!known) {
    // Recolouring a copy keeps the magenta off the library's material, which real wolves use.
    material = std::make_shared<engine::Material>(*model->material);
    material->SetColor(engine::vec4(1, 0, 1, 1));
  }
  std::vector<engine::Transform*> made(kPartCount, nullptr);
  for (const RigPart& part : model->rig.parts) {
    // Part::Count marks a part that has no parent part; any other parent must already have filled
    // its slot in made.
    engine::Transform* parentTransform = part.parent == Part::Count ? modelObject->transform() : made[static_cast<size_t>(part.parent)];
    engine::GameObject* o = engine::GameObject::Create(PartName(part.part), parentTransform);
    o->transform()->SetLocalPosition(part.localPosition);
    o->transform()->SetLocalEulerAngles(part.restEuler);
    o->AddComponent<engine::MeshFilter>()->mesh = part.mesh;
    o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    made[static_cast<size_t>(part.part)] = o->transform();
  }
  auto* animation = modelObject->AddComponent<engine::Animation>();
  for (const engine::AnimationClipPtr& clip : model->clips) animation->AddClip(clip);
  animation->clip = model->clips.front();  // "idle"
  animation->playAutomatically = true;
  return root;
}

}  // namespace content
