/*
 * Leaves frozen, fading copies of the skinned meshes along a moving object's path. Start collects
 * the renderers and the shader; Update decides from position and game time whether a new set is
 * due, and MakeAfterimage builds one object per mesh. GhostItem then times each copy and disposes
 * of its baked mesh and material, so nothing here tracks them.
 */
#include "scene/GhostShadow.h"

#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Renderers.h"
#include "platform/Shader.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "scene/GhostItem.h"

using namespace platform;

GhostShadow::~GhostShadow() = default;

void GhostShadow::Describe(TypeBuilder<GhostShadow>& b) {
  b.Field("shadowColor", &GhostShadow::shadowColor)
      .Field("power", &GhostShadow::power)
      .Field("duration", &GhostShadow::duration)
      .Field("interval", &GhostShadow::interval);
}

void GhostShadow::Start() {
  // Collected once: meshes attached later leave no afterimages unless the list is refilled.
  meshRender = gameObject()->GetComponentsInChildren<SkinnedMeshRenderer>(false);
  ghostShader = Shader::Find(kGhostShader);
  if (IsNull(ghostShader))
    Debug::LogError(std::string("GhostShadow: shader \"") + kGhostShader + "\" not found, no afterimages are made",
                    this);
}

void GhostShadow::Update() {
  const Vector3 pos = transform()->position();
  if (EngineMath::VectorEquals(pos, lastPos)) return;
  // Stored before the interval test, so movement is judged from frame to frame. With an interval
  // of 0.1 and the last set at 5.00, a step at 5.06 is used up here, and an object that then
  // stands still makes nothing at 5.10.
  lastPos = pos;
  const float now = Time::time();
  if (now - lastTime < interval) return;
  if (IsNull(ghostShader)) return;
  lastTime = now;
  for (const auto& source : meshRender)
    if (!IsNull(source)) MakeAfterimage(*source, now);
}

void GhostShadow::MakeAfterimage(const SkinnedMeshRenderer& source, float now) {
  auto mesh = std::make_shared<Mesh>("Ghost");
  const_cast<SkinnedMeshRenderer&>(source).BakeMesh(*mesh);
  auto go = GameObject::Create("Ghost");
  go->SetHideFlags(HideFlags::HideAndDontSave);
  DontDestroyOnLoad(go);  // ends by its own timer, across scene loads
  auto item = go->AddComponent<GhostItem>();
  item->duration = duration;
  // `now` is shared by the whole set, so its copies expire together.
  item->deleteTime = now + duration;
  go->AddComponent<MeshFilter>()->mesh = mesh;
  auto renderer = go->AddComponent<MeshRenderer>();
  renderer->SetShadowCastingMode(ShadowCastingMode::Off);
  renderer->SetReceiveShadows(false);
  // The shared material: asking the source for its own copy would leave
  // one instance per source behind.
  auto from = source.sharedMaterial();
  // The copy keeps the source material's property values; the shader is swapped on the copy alone.
  auto material = IsNull(from) ? Material::Create(ghostShader) : Material::Create(*from);
  material->SetShader(ghostShader);
  material->SetFloat("_power", power);
  material->SetColor("_Color", shadowColor);
  material->SetFloat("_alpha", 1);
  renderer->SetMaterial(material);
  item->meshRenderer = renderer;
  auto from_t = source.transform();
  auto t = go->transform();
  t->SetLocalScale(from_t->localScale());
  t->SetPosition(from_t->position());
  t->SetRotation(from_t->rotation());
}
