#include "uikit/DestroySelf.h"

#include "platform/GameObject.h"

namespace Oskrel {

void DestroySelf::Describe(platform::TypeBuilder<DestroySelf>& b) {
  b.DisallowMultiple();
  b.Field("ttl", &DestroySelf::ttl);
  b.Message("Release", &DestroySelf::Release);
}

void DestroySelf::Awake() { Invoke("Release", ttl); }

void DestroySelf::Release() { platform::Destroy(gameObject()); }

}  // namespace Oskrel
