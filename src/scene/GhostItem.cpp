/*
 * Counts an afterimage down each frame, fading its material until time runs out and then
 * destroying what it owns, with `ended_` barring a second pass.
 */
#include "scene/GhostItem.h"

#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/Renderers.h"
#include "platform/Time.h"

using namespace platform;

GhostItem::~GhostItem() = default;

void GhostItem::Update() {
  if (ended_) return;
  const float remaining = deleteTime - Time::time();
  auto material = IsNull(meshRenderer) ? nullptr : meshRenderer->sharedMaterial();
  // Tested before the fade, so a zero `duration` with `deleteTime` at the spawn time ends here and
  // is never divided by.
  if (remaining <= 0) {
    ended_ = true;
    if (auto filter = GetComponent<MeshFilter>(); filter && !IsNull(filter->mesh)) Destroy(filter->mesh);
    if (!IsNull(material)) Destroy(material);
    Destroy(gameObject());
    return;
  }
  // Starts near 3 and falls to 0: the ghost shader's look was tuned on it.
  if (!IsNull(material)) material->SetFloat("_alpha", remaining / duration * 3);
}
