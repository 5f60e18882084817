#include "uikit/RefreshCanvas.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"

namespace Oskrel {

void RefreshCanvas::Describe(platform::TypeBuilder<RefreshCanvas>& b) { b.DisallowMultiple(); }

void RefreshCanvas::RefreshUICanvas() {
  platform::Canvas::ForceUpdateCanvases();
  auto go = gameObject();
  if (!go) return;
  if (auto own = std::dynamic_pointer_cast<platform::RectTransform>(transform()))
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(own);
  auto fitters = go->GetComponentsInChildren<platform::ContentSizeFitter>(true);
  for (auto it = fitters.rbegin(); it != fitters.rend(); ++it) {
    auto& f = *it;
    if (platform::IsNull(f)) continue;
    f->SetLayoutHorizontal();
    f->SetLayoutVertical();
    if (auto rect = std::dynamic_pointer_cast<platform::RectTransform>(f->transform()))
      platform::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  }
}

}  // namespace Oskrel
