#pragma once
// A behaviour that runs routines, delayed calls by name and messages.

#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Coroutine.h"
#include "platform/Routine.h"

namespace platform {

class MonoBehaviour : public Behaviour {
  QUOR_OBJECT(platform::MonoBehaviour, "Engine.MonoBehaviour", Behaviour)
 public:
  ~MonoBehaviour() override;

  // Runs the first step at once. Null when the routine ended in that step,
  // or (logged) when this component or its object is destroyed or inactive.
  std::shared_ptr<Coroutine> StartCoroutine(std::shared_ptr<IRoutine> routine);
  std::shared_ptr<Coroutine> StartCoroutine(Routine routine) {
    return StartCoroutine(std::move(routine).Share());
  }
  // No-op for null or handles of other components.
  void StopCoroutine(const std::shared_ptr<Coroutine>& handle);
  void StopAllCoroutines();
  // Routines of this component still running (a stopped routine's nested
  // routine that runs on counts until it ends).
  int RoutineCount() const;

  // Calls the operation registered under `name` after `delay` seconds of
  // game time (so never at time scale 0). Unknown names are dropped.
  void Invoke(const std::string& name, float delay);
  void InvokeRepeating(const std::string& name, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking() const;
  bool IsInvoking(const std::string& name) const;

  // Every component of this object that registered `name` runs it.
  bool SendMessage(const std::string& name, const std::string* arg = nullptr) const;
};

}  // namespace platform
