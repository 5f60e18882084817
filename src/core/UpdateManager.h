#pragma once
// One component that calls the per-frame, late-frame and physics-step
// callbacks of every scripted component, so that inactive objects cost
// nothing.

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/SingletonMono.h"
#include "platform/Delegate.h"

namespace platform::lua {
struct EnvCore;
}

namespace Oskrel {

// Subscribers run in subscription order; one added twice runs twice; Remove
// drops the last subscription equal to it. Each dispatch walks one snapshot
// (the list is replaced by compare-and-swap, never copied per frame), so
// changes made during a dispatch apply from the next one. A subscriber that
// raises is logged and the others still run. A subscriber may come with an
// alive flag (its script environment's): once the flag is down it is dropped.
// Script functions are called straight from the list, in batches sharing one
// prepared stack, without going through their delegates.
class CallbackList {
 public:
  using Handler = platform::Delegate<void()>;
  using AliveFlag = std::shared_ptr<const std::atomic<bool>>;

  void Add(Handler h, AliveFlag alive = nullptr);
  bool Remove(const Handler& h);
  void Clear();
  size_t Count() const;
  bool Empty() const { return Count() == 0; }
  // `context` names the object in the log line of a failing subscriber.
  void Invoke(const platform::Object* context = nullptr) const;

 private:
  struct Entry {
    // A script function whose alive flag, if any, is its environment's: that
    // environment and the function's registry reference (both held by
    // `handler`), so the pass calls it without the delegate. Null otherwise.
    platform::lua::EnvCore* script = nullptr;
    int ref = 0;
    Handler handler;
    AliveFlag alive;
  };
  using List = std::vector<Entry>;
  template <class F>
  void Change(F&& change);
  void DropDead() const;
  // One subscriber not called in a batch; false when its flag is down.
  static bool InvokeOne(const Entry& e, const platform::Object* context);

  mutable std::atomic<std::shared_ptr<const List>> list_;
};

class UpdateManager : public SingletonMono<UpdateManager> {
  QUOR_OBJECT(Oskrel::UpdateManager, "Oskrel.UpdateManager", SingletonMono<UpdateManager>)
 public:
  CallbackList OnUpdate;
  CallbackList OnLateUpdate;
  CallbackList OnFixedUpdate;

  // Drops all subscribers of all three events.
  void Reset();

 protected:
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;
};

}  // namespace Oskrel
