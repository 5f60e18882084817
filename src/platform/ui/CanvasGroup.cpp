#include "platform/ui/CanvasGroup.h"

#include "platform/GameObject.h"

namespace platform {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& b) {
  b.Field("m_Alpha", &CanvasGroup::alpha)
      .Field("m_Interactable", &CanvasGroup::interactable)
      .Field("m_BlocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("m_IgnoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
template <class F>
bool AllGroups(const GameObject& go, F&& allows) {
  for (const Transform* t = go.TransformRaw(); t != nullptr; t = t->ParentRaw()) {
    GameObject* g = t->Owner();
    if (!g) continue;
    bool stop = false;
    for (const auto& group : g->GetComponents<CanvasGroup>()) {
      if (!allows(*group)) return false;
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) break;
  }
  return true;
}
}  // namespace

bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
  return AllGroups(go, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}
bool CanvasGroup::AllowsInteraction(const GameObject& go) {
  return AllGroups(go, [](const CanvasGroup& g) { return g.interactable; });
}

}  // namespace platform
