#include "scene/TrailClear.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderers.h"

using namespace platform;

TrailClear::~TrailClear() = default;

void TrailClear::Describe(TypeBuilder<TrailClear>& b) { b.Field("trail", &TrailClear::trail); }

void TrailClear::OnEnable() {
  if (IsNull(trail)) trail = GetComponent<TrailRenderer>();
  if (IsNull(trail)) {
    if (!reported_) Debug::LogError("TrailClear: no trail renderer on the object", this);
    reported_ = true;
    return;
  }
  trail->SetEnabled(false);
  StartCoroutine(ClearAtEndOfFrame(std::static_pointer_cast<TrailClear>(shared_from_this())));
}

Routine TrailClear::ClearAtEndOfFrame(std::weak_ptr<TrailClear> self) {
  {
    auto s = self.lock();
    if (!s) co_return;
    auto wait = s->wait;
    s.reset();
    co_yield wait;
  }
  auto s = self.lock();
  if (!s || s->IsDestroyed() || IsNull(s->trail)) co_return;
  s->trail->Clear();
  s->trail->SetEnabled(true);
}
