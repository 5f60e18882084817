#include "uikit/HideSelf.h"

#include "platform/GameObject.h"

namespace Oskrel {

void HideSelf::Describe(platform::TypeBuilder<HideSelf>& b) {
  b.DisallowMultiple();
  b.Field("ttl", &HideSelf::ttl);
  b.Message("Hide", &HideSelf::Hide);
}

void HideSelf::OnEnable() { Invoke("Hide", ttl); }

void HideSelf::OnDisable() { CancelInvoke("Hide"); }

void HideSelf::Hide() {
  if (auto go = gameObject()) go->SetActive(false);
}

}  // namespace Oskrel
