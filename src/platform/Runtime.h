#pragma once
// The one runtime of the process: clocks, objects and their life cycle, the
// routine scheduler, scenes, the main-thread jobs and the deferred-destroy
// list. Tick(dt) runs one frame in the engine's fixed phase order; later
// layers (physics, tweens, canvas rebuild, GUI passes) plug in through the
// ordered hook lists of each phase.

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneManager.h"

namespace platform {

class Object;
class GameObject;
class Component;
class Behaviour;
class MonoBehaviour;
class Coroutine;
class Transform;
class TweenManager;
class GuiSystem;

enum class Phase {
  Jobs,           // main-thread jobs posted since the last frame
  StartHooks,     // Start of components enabled since their last chance
  FixedSteps,     // as many fixed steps as the accumulator holds
  Update,
  Timed,          // tweens and other state advanced by the clocks
  Routines,       // delayed calls, then routines whose wait is over
  LateUpdate,
  CanvasRebuild,
  Gui,            // immediate-mode GUI passes
  EndOfFrame,
  Destroy,        // deferred destroys, then frameCount++
  Count
};
const char* PhaseName(Phase p);

// The stages of one fixed step.
enum class FixedStage { FixedUpdate, Physics, Triggers, FixedRoutines, Count };

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The live runtime; Current() throws std::logic_error when there is none.
  static Runtime& Current();
  static Runtime* CurrentOrNull();

  // One frame: dt is the unscaled delta; real time gains realDt (dt when
  // omitted), so tests can let real and game time differ.
  void Tick(float dt);
  void Tick(float dt, double realDt);
  void Run(IClock& clock, int frames);
  // Runs the frame up to (not including) `stop` and returns; FinishFrame
  // runs the rest. Tick first finishes a frame left open.
  void TickUntil(float dt, Phase stop, double realDt = -1);
  void FinishFrame();
  bool InFrame() const { return inFrame_; }
  // The phase being run, or Phase::Count between frames.
  Phase CurrentPhase() const { return phase_; }
  // Frame number of the frame being run (or the next one between frames).
  int FrameNumber() const;
  uint64_t FixedStepCount() const { return fixedSteps_; }

  // Seams for later layers. Hooks of a phase run in (order, insertion) order
  // after the runtime's own work of that phase (before it, for Destroy).
  using HookId = int;
  HookId AddPhaseHook(Phase phase, std::function<void()> fn, int order = 0);
  HookId AddFixedStepHook(FixedStage stage, std::function<void()> fn, int order = 0);
  void RemoveHook(HookId id);

  // Test probes.
  void SetPhaseObserver(std::function<void(int frame, Phase)> observer);
  struct StepRecord {
    int frame;
    Phase phase;
    const Coroutine* routine;
  };
  void EnableRoutineProbe(bool on) { probeRoutines_ = on; }
  const std::vector<StepRecord>& RoutineSteps() const { return steps_; }
  void ClearRoutineSteps() { steps_.clear(); }
  int RoutineCount(const MonoBehaviour& c) const;

  // Application events, to every enabled behaviour on an active object in
  // object and component order.
  void SetFocus(bool focused);
  void SetPause(bool paused);
  void Quit();
  bool IsQuitting() const { return quitting_; }

  // Callable from any thread; runs in the next frame's first phase.
  static void Post(std::function<void()> job);
  // Delivers the pending jobs now (main thread).
  size_t RunJobsNow();

  // Static functions run once per runtime before the first scene's objects
  // are created. RunStartHooks is idempotent.
  static void RegisterStartHook(void (*fn)());
  void RunStartHooks();
  bool StartHooksRan() const { return startHooksRan_; }

  SceneManager& Scenes() { return *scenes_; }
  bool AddBuiltInScene(std::string name, const nlohmann::json& description) {
    return scenes_->AddBuiltInScene(std::move(name), description);
  }
  RoutineScheduler& Routines() { return *routines_; }
  // The live tweens, stepped in the timed phase.
  TweenManager& Tweens() { return *tweens_; }
  // Null while the runtime is being torn down (the tweens go first).
  TweenManager* TweensOrNull() { return tweens_.get(); }
  // The immediate-mode GUI, run in the GUI phase.
  GuiSystem& Gui() { return *gui_; }

  // Live scene objects in creation order.
  std::vector<std::shared_ptr<GameObject>> Objects() const;
  uint64_t CreatedCount() const { return created_; }
  uint64_t DestroyedCount() const { return destroyed_; }
  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

 private:
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;
  friend class MonoBehaviour;
  friend class SceneManager;
  friend class SceneDocument;
  friend class RoutineScheduler;
  friend void Destroy(const std::shared_ptr<Object>&);
  friend void DestroyImmediate(const std::shared_ptr<Object>&);

  struct Hook {
    HookId id;
    int order;
    std::function<void()> fn;
  };

  // Objects and life cycle.
  void Register(const std::shared_ptr<GameObject>& go);
  void OnComponentAttached(GameObject& go, Component& c);
  void ActivateTree(GameObject& root);
  void DeactivateTree(GameObject& root);
  void RefreshActivation(GameObject& root);
  void NotifyParentChanged(Transform& moved);
  void DisableObject(GameObject& go);
  void Awaken(Behaviour& b);
  void Enable(Behaviour& b);
  void Disable(Behaviour& b);
  void SetEnabled(Behaviour& b, bool value);
  void QueueStart(Behaviour& b);
  void QueueDestroy(const std::shared_ptr<Object>& obj);
  void DestroyNow(const std::shared_ptr<Object>& obj);
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(const std::shared_ptr<Component>& c);
  void Keep(std::shared_ptr<Object> obj) { graveyard_.push_back(std::move(obj)); }
  void MarkDispatchDirty() { dispatchDirty_ = true; }
  void RecordStep(const Coroutine& co);

  // Frame.
  void RunPhase(Phase p);
  void RunHooks(const std::vector<Hook>& hooks);
  HookId InsertHook(std::vector<Hook>& list, std::function<void()> fn, int order);
  void RunStarts();
  void RunFixedSteps();
  void Dispatch(int which);
  template <int Which>
  void DispatchPhase();
  void RebuildDispatch();
  void RefreshDispatchable(Behaviour& b);
  void RunDeferredDestroys();
  void BeginFrame(float dt, double realDt);
  template <class F>
  void ForEachEnabledBehaviour(F&& f);

  std::thread::id mainThread_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<TweenManager> tweens_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  bool objectsDirty_ = false;
  // Per phase (fixed, update, late): the behaviours and, beside them, whether
  // each may be called now.
  std::vector<Behaviour*> dispatch_[3];
  std::vector<unsigned char> dispatchLive_[3];
  bool dispatchDirty_ = true;
  std::vector<std::shared_ptr<Behaviour>> pendingStart_;
  std::vector<std::shared_ptr<Object>> destroyQueue_;
  std::vector<std::shared_ptr<Object>> graveyard_;
  std::vector<Hook> phaseHooks_[static_cast<int>(Phase::Count)];
  std::vector<Hook> fixedHooks_[static_cast<int>(FixedStage::Count)];
  HookId nextHook_ = 1;
  std::function<void(int, Phase)> observer_;
  std::vector<StepRecord> steps_;
  bool probeRoutines_ = false;
  Phase phase_ = Phase::Count;
  Phase nextPhase_ = Phase::Count;
  bool inFrame_ = false;
  bool quitting_ = false;
  bool startHooksRan_ = false;
  uint64_t fixedSteps_ = 0;
  uint64_t nextSeq_ = 1;
  uint64_t created_ = 0;
  uint64_t destroyed_ = 0;
  // Last: components drop their GUI passes while the objects are torn down.
  std::unique_ptr<GuiSystem> gui_;
};

}  // namespace platform
