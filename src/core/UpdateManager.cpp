#include "core/UpdateManager.h"

#include <exception>
#include <string>

#include "platform/Log.h"
#include "platform/lua/LuaBind.h"

namespace Oskrel {

template <class F>
void CallbackList::Change(F&& change) {
  std::shared_ptr<const List> cur = list_.load(std::memory_order_acquire);
  for (;;) {
    auto next = cur ? std::make_shared<List>(*cur) : std::make_shared<List>();
    if (!change(*next)) return;
    std::shared_ptr<const List> replacement;
    if (!next->empty()) replacement = std::move(next);
    if (list_.compare_exchange_weak(cur, replacement, std::memory_order_acq_rel, std::memory_order_acquire)) return;
  }
}

void CallbackList::Add(Handler h, AliveFlag alive) {
  if (!h) return;
  Entry e;
  const auto fn = platform::lua::ScriptFunctionOf(h);
  if (fn.core && (!alive || alive.get() == &fn.core->alive)) {
    e.script = fn.core;
    e.ref = fn.ref;
  }
  e.handler = std::move(h);
  e.alive = std::move(alive);
  Change([&](List& l) {
    l.push_back(e);
    return true;
  });
}

bool CallbackList::Remove(const Handler& h) {
  bool removed = false;
  Change([&](List& l) {
    removed = false;
    for (size_t i = l.size(); i-- > 0;) {
      if (l[i].handler == h) {
        l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
        break;
      }
    }
    return removed;
  });
  return removed;
}

void CallbackList::Clear() { list_.store(nullptr, std::memory_order_release); }

size_t CallbackList::Count() const {
  auto s = list_.load(std::memory_order_acquire);
  return s ? s->size() : 0;
}

void CallbackList::DropDead() const {
  const_cast<CallbackList*>(this)->Change([](List& l) {
    size_t before = l.size();
    std::erase_if(l, [](const Entry& e) { return e.alive && !e.alive->load(std::memory_order_acquire); });
    return l.size() != before;
  });
}

bool CallbackList::InvokeOne(const Entry& e, const platform::Object* context) {
  if (e.alive && !e.alive->load(std::memory_order_acquire)) return false;
  try {
    e.handler();  // an inert script function logs why
  } catch (const std::exception& ex) {
    platform::Debug::LogError(ex.what(), context);
  } catch (...) {
    platform::Debug::LogError("update callback failed with an unknown exception", context);
  }
  return true;
}

void CallbackList::Invoke(const platform::Object* context) const {
  std::shared_ptr<const List> snapshot = list_.load(std::memory_order_acquire);
  if (!snapshot) return;
  const Entry* it = snapshot->data();
  const Entry* const end = it + snapshot->size();
  bool dead = false;
  std::string error;
  while (it != end) {
    platform::lua::EnvCore* core = it->script;
    if (!core || !core->alive.load(std::memory_order_acquire)) {
      if (!InvokeOne(*it, context)) dead = true;
      ++it;
      continue;
    }
    // A run of script functions of one environment shares one prepared
    // stack; native subscribers run outside it. The environment is tested
    // again before each call: a failure's log line reaches native
    // listeners, which may dispose it.
    platform::lua::CallBatch batch(core);
    do {
      if (!batch.Call(it->ref, error)) [[unlikely]]
        platform::Debug::LogError(error, context);
      ++it;
    } while (it != end && it->script == core && core->alive.load(std::memory_order_acquire));
  }
  if (dead) DropDead();
}

void UpdateManager::Reset() {
  OnUpdate.Clear();
  OnLateUpdate.Clear();
  OnFixedUpdate.Clear();
}

void UpdateManager::Update() { OnUpdate.Invoke(this); }
void UpdateManager::LateUpdate() { OnLateUpdate.Invoke(this); }
void UpdateManager::FixedUpdate() { OnFixedUpdate.Invoke(this); }

void UpdateManager::OnDestroy() {
  Reset();
  SingletonMono<UpdateManager>::OnDestroy();
}

}  // namespace Oskrel
