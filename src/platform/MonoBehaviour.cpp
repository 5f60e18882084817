#include "platform/MonoBehaviour.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace platform {

MonoBehaviour::~MonoBehaviour() {
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->Routines().Kill(*this);
}

std::shared_ptr<Coroutine> MonoBehaviour::StartCoroutine(std::shared_ptr<IRoutine> routine) {
  if (!routine) {
    Debug::LogError("StartCoroutine: the routine is null", this);
    return nullptr;
  }
  GameObject* go = Owner();
  if (IsDestroyed() || !go || go->IsDestroyed()) {
    Debug::LogError("Coroutine couldn't be started because the component is destroyed", this);
    return nullptr;
  }
  if (!go->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" + go->Name() + "' is inactive!", this);
    return nullptr;
  }
  return Runtime::Current().Routines().Start(*this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const std::shared_ptr<Coroutine>& handle) {
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->Routines().Stop(*this, handle);
}

void MonoBehaviour::StopAllCoroutines() {
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->Routines().StopAll(*this);
}

int MonoBehaviour::RoutineCount() const {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->Routines().Count(*this) : 0;
}

void MonoBehaviour::Invoke(const std::string& name, float delay) { InvokeRepeating(name, delay, 0); }

void MonoBehaviour::InvokeRepeating(const std::string& name, float delay, float repeatRate) {
  if (IsDestroyed() || !Owner()) return;
  if (repeatRate < 0) {
    Debug::LogError("InvokeRepeating: the repeat rate must not be negative", this);
    return;
  }
  Runtime::Current().Routines().Invoke(*this, name, delay, repeatRate);
}

void MonoBehaviour::CancelInvoke() {
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->Routines().CancelInvoke(*this, nullptr);
}

void MonoBehaviour::CancelInvoke(const std::string& name) {
  if (Runtime* rt = Runtime::CurrentOrNull()) rt->Routines().CancelInvoke(*this, &name);
}

bool MonoBehaviour::IsInvoking() const {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt && rt->Routines().IsInvoking(*this, nullptr);
}

bool MonoBehaviour::IsInvoking(const std::string& name) const {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt && rt->Routines().IsInvoking(*this, &name);
}

bool MonoBehaviour::SendMessage(const std::string& name, const std::string* arg) const {
  GameObject* go = Owner();
  return go && go->SendMessage(name, arg);
}

}  // namespace platform
