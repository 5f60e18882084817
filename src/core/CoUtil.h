#pragma once
// The shared runner of routines for code without a component of its own.
// Every routine runs inside a wrapper routine on one hidden host component
// (scene object "CoUtil", kept across scene loads); the runner adds an owner
// whose destruction ends the routine, suspend and resume, and wait objects
// that hold the routine until they report done.

#include <cstddef>
#include <memory>

#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/MonoBehaviour.h"
#include "platform/Routine.h"
#include "platform/Delegate.h"

namespace Quor {

using IYieldObject = platform::IYieldObject;

class CoUtil : public platform::MonoBehaviour {
  QUOR_OBJECT(Quor::CoUtil, "Quor.CoUtil", platform::MonoBehaviour)
 public:
  using Handle = std::shared_ptr<platform::Coroutine>;
  using Action = platform::Delegate<void()>;

  // The record of one running routine.
  class CoWarp {
   public:
    CoWarp(std::shared_ptr<platform::IRoutine> it, std::shared_ptr<platform::Object> owner, Action errorCb)
        : It(std::move(it)), Owner(std::move(owner)), ErrorCb(std::move(errorCb)) {}

    const std::shared_ptr<platform::IRoutine> It;
    const std::shared_ptr<platform::Object> Owner;

   private:
    // Read at every step, so kept beside the routine and the owner.
    bool isFinished = false;
    bool mIsRunning = true;

   public:
    Action ErrorCb;
    Handle Co;  // null until the host returned it, and after Finish

    // Finished, or the owner has been destroyed.
    bool IsFinished() const { return isFinished || platform::IsNull(Owner); }
    void IsFinished(bool value) { isFinished = value; }
    bool isRunning() const { return mIsRunning; }
    void isRunning(bool value) { mIsRunning = value; }
    // Marks the record finished and takes it out of the registry.
    void Finish();
  };

  // Starts `i` on the host; its first step runs inside the call. Null when
  // the routine ended in that step. No owner, or a destroyed one, means the
  // host object.
  static Handle StartCoroutine(std::shared_ptr<platform::IRoutine> i,
                               std::shared_ptr<platform::Object> owner = nullptr, Action errCb = nullptr);
  static Handle StartCoroutine(platform::Routine i, std::shared_ptr<platform::Object> owner = nullptr,
                               Action errCb = nullptr) {
    return StartCoroutine(std::move(i).Share(), std::move(owner), std::move(errCb));
  }
  // No-ops for null and unregistered handles.
  static void StopCoroutine(const Handle& co);
  static void StopAllCoroutines();
  static void SuspendCoroutine(const Handle& co);
  static void ResumeCoroutine(const Handle& co);
  static bool HasCoroutine(const Handle& co);
  // Calls `action` after `delay` seconds of game time (never at time scale 0).
  static void DelayCall(float delay, Action action);

  // Registered routines.
  static size_t Count();
  // The host object, created on first use.
  static std::shared_ptr<platform::GameObject> HostObject();

  // The registry's size, refreshed every frame only in the Windows or macOS
  // editor, for inspection.
  int coCount = 0;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  static CoUtil& Host();
  static platform::Routine Delayed(float delay, Action action);
};

}  // namespace Quor
