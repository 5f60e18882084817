/*
 * Hides an object in Awake and has a coroutine begun in Start show it again, if the component and
 * the object still exist by then.
 */
#include "scene/DelayShow.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

using namespace platform;

DelayShow::~DelayShow() = default;

void DelayShow::Describe(TypeBuilder<DelayShow>& b) {
  b.Field("delayTime", &DelayShow::delayTime).Field("root", &DelayShow::root);
}

void DelayShow::Awake() {
  if (IsNull(root)) {
    Debug::LogError("DelayShow: no root set", this);
    return;
  }
  root->gameObject()->SetActive(false);
}

void DelayShow::Start() {
  if (IsNull(root)) return;
  StartCoroutine(ShowLater(std::static_pointer_cast<DelayShow>(shared_from_this()), delayTime));
}

// Static with by-value parameters: the suspended routine holds only a weak reference, so waiting
// does not keep the component alive.
Routine DelayShow::ShowLater(std::weak_ptr<DelayShow> self, float seconds) {
  co_yield WaitForSeconds{seconds};
  auto s = self.lock();
  if (s && !s->IsDestroyed() && !IsNull(s->root)) s->root->gameObject()->SetActive(true);
}
