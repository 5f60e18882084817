#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/JobQueue.h"
#include "platform/Log.h"
#include "platform/MonoBehaviour.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

namespace platform {

namespace {
Runtime* g_current = nullptr;

std::vector<void (*)()>& StartHookList() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

// Runs one handler; a throw is logged and the caller goes on with the next.
template <class F>
void Guarded(const Object* context, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Debug::LogError(e.what(), context);
  } catch (...) {
    Debug::LogError("handler failed with an unknown exception", context);
  }
}
}  // namespace

const char* PhaseName(Phase p) {
  switch (p) {
    case Phase::Jobs: return "Jobs";
    case Phase::StartHooks: return "StartHooks";
    case Phase::FixedSteps: return "FixedSteps";
    case Phase::Update: return "Update";
    case Phase::Timed: return "Timed";
    case Phase::Routines: return "Routines";
    case Phase::LateUpdate: return "LateUpdate";
    case Phase::CanvasRebuild: return "CanvasRebuild";
    case Phase::Gui: return "Gui";
    case Phase::EndOfFrame: return "EndOfFrame";
    case Phase::Destroy: return "Destroy";
    case Phase::Count: break;
  }
  return "None";
}

Runtime::Runtime() : mainThread_(std::this_thread::get_id()) {
  if (g_current != nullptr) throw std::logic_error("a platform::Runtime already exists");
  g_current = this;
  Time::S() = Time::State{};
  Input::Reset();
  routines_ = std::make_unique<RoutineScheduler>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
  tweens_ = std::make_unique<TweenManager>(*this);
  gui_ = std::make_unique<GuiSystem>(*this);
  // The physics world's stages of each fixed step.
  Physics::ResetWorld();
  Physics2D::ResetWorld();
  AddFixedStepHook(FixedStage::Physics, [] {
    Physics::Simulate();
    Physics2D::Simulate();
  }, -1000);
  AddFixedStepHook(FixedStage::Triggers, [] {
    Physics::UpdateTriggers();
    Physics2D::UpdateTriggers();
  }, -1000);
}

Runtime::~Runtime() {
  // Tweens first: their callbacks and targets go before the objects do.
  tweens_.reset();
  // Tear the scenes down as a quit would: disable and destroy hooks run.
  scenes_->UnloadAll();
  auto all = objects_;
  for (auto& go : all)
    if (!go->IsDestroyed() && go->TransformRaw()->ParentRaw() == nullptr) DestroyObjectNow(*go);
  objects_.clear();
  pendingStart_.clear();
  destroyQueue_.clear();
  graveyard_.clear();
  for (auto& l : dispatch_) l.clear();
  for (auto& l : dispatchLive_) l.clear();
  gui_.reset();
  scenes_.reset();
  routines_.reset();
  Physics::ResetWorld();
  Physics2D::ResetWorld();
  g_current = nullptr;
}

Runtime& Runtime::Current() {
  if (g_current == nullptr) throw std::logic_error("no platform::Runtime exists");
  return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

int Runtime::FrameNumber() const { return Time::frameCount(); }

// ---- frame -----------------------------------------------------------------

void Runtime::Tick(float dt) { Tick(dt, dt); }

void Runtime::Tick(float dt, double realDt) {
  if (inFrame_) FinishFrame();
  BeginFrame(dt, realDt);
  FinishFrame();
}

void Runtime::Run(IClock& clock, int frames) {
  for (int i = 0; i < frames && !quitting_; ++i) {
    FrameDelta d = clock.Next();
    Tick(d.dt, d.realDt);
  }
}

void Runtime::TickUntil(float dt, Phase stop, double realDt) {
  if (inFrame_) FinishFrame();
  BeginFrame(dt, realDt < 0 ? dt : realDt);
  while (nextPhase_ < stop) {
    Phase p = nextPhase_;
    nextPhase_ = static_cast<Phase>(static_cast<int>(p) + 1);
    RunPhase(p);
  }
  phase_ = Phase::Count;
}

void Runtime::BeginFrame(float dt, double realDt) {
  if (!(dt >= 0) || std::isinf(dt)) {
    Debug::LogError("Runtime.Tick: frame delta must be a finite value of 0 or more");
    dt = 0;
  }
  if (!(realDt >= 0) || std::isinf(realDt)) realDt = dt;
  auto& s = Time::S();
  s.unscaledDeltaTime = dt;
  s.unscaledTime += dt;
  s.deltaTime = static_cast<double>(dt) * s.timeScale;
  s.time += s.deltaTime;
  s.realtime += realDt;
  Input::BeginFrame(dt);
  inFrame_ = true;
  nextPhase_ = Phase::Jobs;
}

void Runtime::FinishFrame() {
  if (!inFrame_) return;
  while (nextPhase_ < Phase::Count) {
    Phase p = nextPhase_;
    nextPhase_ = static_cast<Phase>(static_cast<int>(p) + 1);
    RunPhase(p);
  }
  Time::S().frameCount++;
  phase_ = Phase::Count;
  inFrame_ = false;
  routines_->Compact();
  graveyard_.clear();
  if (objectsDirty_) {
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& g) { return g->IsDestroyed(); }),
                   objects_.end());
    objectsDirty_ = false;
  }
}

void Runtime::RunPhase(Phase p) {
  phase_ = p;
  if (observer_) observer_(FrameNumber(), p);
  const auto& hooks = phaseHooks_[static_cast<int>(p)];
  switch (p) {
    case Phase::Jobs:
      MainThreadJobs().RunPending();
      scenes_->AdvancePendingLoads();
      break;
    case Phase::StartHooks: RunStarts(); break;
    case Phase::FixedSteps: RunFixedSteps(); break;
    case Phase::Update: Dispatch(1); break;
    case Phase::Routines: routines_->RunFrame(FrameNumber()); break;
    case Phase::LateUpdate: Dispatch(2); break;
    case Phase::EndOfFrame: routines_->RunEndOfFrame(FrameNumber()); break;
    case Phase::Destroy:
      RunHooks(hooks);
      RunDeferredDestroys();
      return;
    default: break;
  }
  RunHooks(hooks);
}

void Runtime::RunHooks(const std::vector<Hook>& hooks) {
  if (hooks.empty()) return;
  // A snapshot: hooks added or removed while running count from the next call.
  std::vector<Hook> snapshot = hooks;
  for (auto& h : snapshot) {
    if (!h.fn) continue;
    Guarded(nullptr, h.fn);
  }
}

void Runtime::RunStarts() {
  // Starts may enable further components; those start in this phase too.
  for (int round = 0; round < 64 && !pendingStart_.empty(); ++round) {
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& b : batch) {
      b->startQueued_ = false;
      if (b->IsDestroyed() || b->started_ || !b->lifeEnabled_) continue;
      b->started_ = true;
      RefreshDispatchable(*b);
      dispatchDirty_ = true;
      Guarded(b.get(), [&] { b->Start(); });
    }
  }
}

void Runtime::RunFixedSteps() {
  auto& s = Time::S();
  s.accumulator += s.deltaTime;
  while (s.fixedDeltaTime > 0 && s.accumulator >= s.fixedDeltaTime) {
    s.accumulator -= s.fixedDeltaTime;
    s.fixedTime += s.fixedDeltaTime;
    ++fixedSteps_;
    s.inFixedStep = true;
    Dispatch(0);
    RunHooks(fixedHooks_[static_cast<int>(FixedStage::FixedUpdate)]);
    RunHooks(fixedHooks_[static_cast<int>(FixedStage::Physics)]);
    RunHooks(fixedHooks_[static_cast<int>(FixedStage::Triggers)]);
    routines_->RunFixedStep(fixedSteps_);
    RunHooks(fixedHooks_[static_cast<int>(FixedStage::FixedRoutines)]);
    s.inFixedStep = false;
  }
}

void Runtime::RefreshDispatchable(Behaviour& b) {
  b.dispatchable_ = b.lifeEnabled_ && b.started_;
  for (int w = 0; w < 3; ++w) {
    unsigned i = b.dispatchIndex_[w];
    if (i < dispatch_[w].size() && dispatch_[w][i] == &b) dispatchLive_[w][i] = b.dispatchable_;
  }
}

void Runtime::RebuildDispatch() {
  for (int w = 0; w < 3; ++w) {
    dispatch_[w].clear();
    dispatchLive_[w].clear();
  }
  static constexpr unsigned char kSkip[3] = {Behaviour::kSkipFixed, Behaviour::kSkipUpdate, Behaviour::kSkipLate};
  for (const auto& go : objects_) {
    if (go->IsDestroyed()) continue;
    for (const auto& c : go->components_) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b || !b->dispatchable_) continue;
      for (int w = 0; w < 3; ++w) {
        if (b->skip_ & kSkip[w]) continue;
        b->dispatchIndex_[w] = static_cast<unsigned>(dispatch_[w].size());
        dispatch_[w].push_back(b);
        dispatchLive_[w].push_back(1);
      }
    }
  }
  dispatchDirty_ = false;
}

template <int Which>
void Runtime::DispatchPhase() {
  if (dispatchDirty_) RebuildDispatch();
  // The list is not rebuilt while it is walked: changes made by handlers
  // count from the next dispatch. Entries freed meanwhile stay alive in the
  // graveyard until the frame ends. The "may be called" flags sit beside the
  // list, so the walk touches a component only to call it.
  Behaviour* const* list = dispatch_[Which].data();
  const unsigned char* live = dispatchLive_[Which].data();
  const size_t n = dispatch_[Which].size();
  constexpr size_t kAhead = 8;  // the header (vtable pointer) of a later component
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
    if (!live[i]) continue;
    Behaviour* b = list[i];
    try {
      if constexpr (Which == 0)
        b->FixedUpdate();
      else if constexpr (Which == 1)
        b->Update();
      else
        b->LateUpdate();
    } catch (const std::exception& ex) {
      Debug::LogError(ex.what(), b);
    } catch (...) {
      Debug::LogError("handler failed with an unknown exception", b);
    }
  }
  if (Behaviour::skipNoted_) {
    Behaviour::skipNoted_ = false;
    dispatchDirty_ = true;
  }
}

void Runtime::Dispatch(int which) {
  if (which == 0)
    DispatchPhase<0>();
  else if (which == 1)
    DispatchPhase<1>();
  else
    DispatchPhase<2>();
}

void Runtime::RunDeferredDestroys() {
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    auto obj = destroyQueue_[i];
    DestroyNow(obj);
  }
  destroyQueue_.clear();
}

// ---- hooks and probes --------------------------------------------------------

Runtime::HookId Runtime::InsertHook(std::vector<Hook>& list, std::function<void()> fn, int order) {
  HookId id = nextHook_++;
  auto pos = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& h) { return o < h.order; });
  list.insert(pos, Hook{id, order, std::move(fn)});
  return id;
}

Runtime::HookId Runtime::AddPhaseHook(Phase phase, std::function<void()> fn, int order) {
  if (phase == Phase::Count) throw std::invalid_argument("AddPhaseHook: no such phase");
  return InsertHook(phaseHooks_[static_cast<int>(phase)], std::move(fn), order);
}

Runtime::HookId Runtime::AddFixedStepHook(FixedStage stage, std::function<void()> fn, int order) {
  if (stage == FixedStage::Count) throw std::invalid_argument("AddFixedStepHook: no such stage");
  return InsertHook(fixedHooks_[static_cast<int>(stage)], std::move(fn), order);
}

void Runtime::RemoveHook(HookId id) {
  auto drop = [id](std::vector<Hook>& l) {
    l.erase(std::remove_if(l.begin(), l.end(), [id](const Hook& h) { return h.id == id; }), l.end());
  };
  for (auto& l : phaseHooks_) drop(l);
  for (auto& l : fixedHooks_) drop(l);
}

void Runtime::SetPhaseObserver(std::function<void(int, Phase)> observer) { observer_ = std::move(observer); }

void Runtime::RecordStep(const Coroutine& co) {
  if (probeRoutines_) steps_.push_back({FrameNumber(), phase_, &co});
}

int Runtime::RoutineCount(const MonoBehaviour& c) const { return routines_->Count(c); }

// ---- application events, jobs, start hooks ---------------------------------

template <class F>
void Runtime::ForEachEnabledBehaviour(F&& f) {
  auto objects = objects_;
  for (auto& go : objects) {
    if (go->IsDestroyed() || !go->activeInHierarchy_) continue;
    auto comps = go->components_;
    for (auto& c : comps) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && b->lifeEnabled_) Guarded(b, [&] { f(*b); });
    }
  }
}

void Runtime::SetFocus(bool focused) {
  ForEachEnabledBehaviour([&](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Runtime::SetPause(bool paused) {
  ForEachEnabledBehaviour([&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Runtime::Quit() {
  if (quitting_) return;
  quitting_ = true;
  ForEachEnabledBehaviour([&](Behaviour& b) { b.OnApplicationQuit(); });
}

void Runtime::Post(std::function<void()> job) { MainThreadJobs().Post(std::move(job)); }

size_t Runtime::RunJobsNow() { return MainThreadJobs().RunPending(); }

void Runtime::RegisterStartHook(void (*fn)()) {
  if (!fn) return;
  auto& l = StartHookList();
  if (std::find(l.begin(), l.end(), fn) == l.end()) l.push_back(fn);
}

void Runtime::RunStartHooks() {
  if (startHooksRan_) return;
  startHooksRan_ = true;
  for (auto fn : StartHookList()) Guarded(nullptr, fn);
}

std::vector<std::shared_ptr<GameObject>> Runtime::Objects() const {
  std::vector<std::shared_ptr<GameObject>> out;
  for (const auto& g : objects_)
    if (!g->IsDestroyed()) out.push_back(g);
  return out;
}

// ---- life cycle -------------------------------------------------------------

void Runtime::Register(const std::shared_ptr<GameObject>& go) {
  go->seq_ = nextSeq_++;
  objects_.push_back(go);
  ++created_;
}

void Runtime::Awaken(Behaviour& b) {
  if (b.awoken_) return;
  b.awoken_ = true;
  Guarded(&b, [&] { b.Awake(); });
}

void Runtime::Enable(Behaviour& b) {
  if (b.lifeEnabled_ || b.IsDestroyed()) return;
  b.lifeEnabled_ = true;
  RefreshDispatchable(b);
  dispatchDirty_ = true;
  Guarded(&b, [&] { b.OnEnable(); });
  if (b.lifeEnabled_) QueueStart(b);
}

void Runtime::Disable(Behaviour& b) {
  if (!b.lifeEnabled_) return;
  b.lifeEnabled_ = false;
  RefreshDispatchable(b);
  dispatchDirty_ = true;
  Guarded(&b, [&] { b.OnDisable(); });
}

void Runtime::QueueStart(Behaviour& b) {
  if (b.started_ || b.startQueued_) return;
  b.startQueued_ = true;
  pendingStart_.push_back(std::static_pointer_cast<Behaviour>(b.shared_from_this()));
}

void Runtime::SetEnabled(Behaviour& b, bool value) {
  if (b.enabled_ == value) return;
  b.enabled_ = value;
  GameObject* go = b.Owner();
  if (b.IsDestroyed() || !go || !go->activeInHierarchy_) return;
  if (value) {
    Awaken(b);
    Enable(b);
  } else {
    Disable(b);
  }
}

void Runtime::OnComponentAttached(GameObject& go, Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b || !go.activeInHierarchy_) return;
  Awaken(*b);
  if (b->enabled_ && go.activeInHierarchy_ && !b->IsDestroyed()) Enable(*b);
}

namespace {
// The runtime type test: activation walks every component of a subtree, and
// dynamic_cast there costs more than the rest of the walk.
template <class T>
T* As(Component* c) {
  return c && c->GetType().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
}
bool HasBehaviour(const std::vector<std::shared_ptr<Component>>& comps) {
  for (const auto& c : comps)
    if (As<Behaviour>(c.get())) return true;
  return false;
}
}  // namespace

void Runtime::RefreshActivation(GameObject& root) {
  std::vector<std::shared_ptr<GameObject>> on, off;
  // Pre-order: a parent's new state is set before its children read it.
  for (Transform* t : root.transform_->SubtreePreOrder()) {
    GameObject* go = t->Owner();
    if (!go || go->IsDestroyed()) continue;
    bool parentActive = t->parent_ == nullptr || t->parent_->Owner()->activeInHierarchy_;
    bool now = go->activeSelf_ && parentActive;
    if (now != go->activeInHierarchy_) {
      go->activeInHierarchy_ = now;
      // Only objects with behaviours are told, so only they are kept alive
      // for the calls below; a behaviour added meanwhile is told by its own
      // AddComponent.
      if (HasBehaviour(go->components_))
        (now ? on : off).push_back(std::static_pointer_cast<GameObject>(go->shared_from_this()));
    }
  }
  for (auto& go : off) DisableObject(*go);
  for (auto& go : on) {
    if (!HasBehaviour(go->components_)) continue;
    auto comps = go->components_;
    for (auto& c : comps) {
      auto* b = As<Behaviour>(c.get());
      if (!b || b->IsDestroyed() || !go->activeInHierarchy_) continue;
      Awaken(*b);
      if (b->enabled_ && go->activeInHierarchy_) Enable(*b);
    }
  }
}

void Runtime::DisableObject(GameObject& go) {
  // Behaviours get OnDisable; routines and delayed calls of the object stop.
  if (!HasBehaviour(go.components_)) return;
  auto comps = go.components_;
  for (auto& c : comps) {
    if (auto* b = As<Behaviour>(c.get())) Disable(*b);
    if (auto* mb = As<MonoBehaviour>(c.get())) routines_->Kill(*mb);
  }
}

void Runtime::NotifyParentChanged(Transform& moved) {
  // The engine tells the whole moved subtree.
  for (Transform* t : moved.SubtreePreOrder()) {
    GameObject* o = t->Owner();
    if (!o) continue;
    auto comps = o->components_;
    for (auto& c : comps)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_ && !b->IsDestroyed())
        Guarded(b, [&] { b->OnTransformParentChanged(); });
  }
}

void Runtime::QueueDestroy(const std::shared_ptr<Object>& obj) {
  if (!obj || obj->IsDestroyed()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj.get())) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  }
  destroyQueue_.push_back(obj);
}

void Runtime::DestroyNow(const std::shared_ptr<Object>& obj) {
  if (!obj || obj->IsDestroyed()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj.get())) {
    DestroyObjectNow(*go);
  } else if (auto c = std::dynamic_pointer_cast<Component>(obj)) {
    DestroyComponentNow(c);
  } else {
    obj->MarkDestroyed();
  }
}

void Runtime::DestroyObjectNow(GameObject& root) {
  if (root.IsDestroyed()) return;
  std::vector<std::shared_ptr<GameObject>> tree;
  for (Transform* t : root.transform_->SubtreePreOrder())
    if (GameObject* go = t->Owner(); go && !go->IsDestroyed())
      tree.push_back(std::static_pointer_cast<GameObject>(go->shared_from_this()));
  for (auto& go : tree) DisableObject(*go);
  for (auto& go : tree) {
    auto comps = go->components_;
    for (auto& c : comps) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && b->awoken_ && !b->IsDestroyed()) Guarded(b, [&] { b->OnDestroy(); });
    }
  }
  if (!root.IsDestroyed() && root.transform_) root.transform_->Detach();
  for (auto& go : tree) {
    if (go->IsDestroyed()) continue;
    for (auto& c : go->components_) {
      if (auto* mb = dynamic_cast<MonoBehaviour*>(c.get())) routines_->Kill(*mb);
      c->MarkDestroyed();
      c->owner_ = nullptr;
      graveyard_.push_back(c);
    }
    go->components_.clear();
    if (go->transform_) {
      go->transform_->children_.clear();
      go->transform_->parent_ = nullptr;
    }
    go->transform_ = nullptr;
    go->activeInHierarchy_ = false;
    go->scene_ = nullptr;
    go->MarkDestroyed();
    graveyard_.push_back(go);
    ++destroyed_;
  }
  objectsDirty_ = true;
  dispatchDirty_ = true;
}

void Runtime::DestroyComponentNow(const std::shared_ptr<Component>& c) {
  if (c->IsDestroyed()) return;
  GameObject* go = c->owner_;
  if (go && c.get() == static_cast<Component*>(go->transform_)) {
    Debug::LogError("Destroying the transform component is not permitted. Destroy the object instead.", go);
    return;
  }
  if (go) {
    // A component another one requires stays (the engine refuses too).
    auto& reg = ComponentRegistry::Instance();
    const TypeInfo& mine = c->GetType();
    for (const auto& other : go->components_) {
      if (other == c) continue;
      for (const TypeInfo* t = &other->GetType(); t; t = t->base) {
        const ComponentType* e = reg.Find(*t);
        if (!e) continue;
        for (const ComponentType* req : e->required) {
          if (!mine.IsA(*req->type)) continue;
          bool another = std::any_of(go->components_.begin(), go->components_.end(), [&](const auto& x) {
            return x != c && x->GetType().IsA(*req->type);
          });
          if (!another) {
            Debug::LogError("Can't remove " + std::string(mine.name) + " because " + std::string(other->GetType().name) +
                                " depends on it",
                            go);
            return;
          }
        }
      }
    }
  }
  if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
    Disable(*b);
    if (auto* mb = dynamic_cast<MonoBehaviour*>(b)) routines_->Kill(*mb);
    if (b->awoken_) Guarded(b, [&] { b->OnDestroy(); });
    if (auto* mb = dynamic_cast<MonoBehaviour*>(b)) routines_->Kill(*mb);
  }
  if (go) {
    auto& list = go->components_;
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
  }
  c->MarkDestroyed();
  c->owner_ = nullptr;
  graveyard_.push_back(c);
  dispatchDirty_ = true;
}

}  // namespace platform
