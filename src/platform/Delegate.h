#pragma once
// Callables with identity, for delegate fields and events of host classes.
// A Delegate compares equal to its copies and to every delegate made from
// the same underlying target (two delegates made from one script function
// are equal), so unsubscribing finds the subscription. Nothing here knows
// about Lua: a script-side target is just another Target.

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
 public:
  struct Target {
    virtual ~Target() = default;
    virtual R Invoke(A... args) = 0;
    // Two targets with the same (owner, key) are the same callable.
    virtual const void* Owner() const { return nullptr; }
    virtual const void* Key() const { return this; }
  };

  Delegate() = default;
  Delegate(std::nullptr_t) {}
  explicit Delegate(std::shared_ptr<Target> t) : t_(std::move(t)) {}
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, F&, A...>)
  Delegate(F f) : t_(std::make_shared<FnTarget<F>>(std::move(f))) {}

  // Calling an empty delegate is a programming error (as for std::function).
  R operator()(A... args) const {
    if (!t_) throw std::bad_function_call();
    return t_->Invoke(std::forward<A>(args)...);
  }
  explicit operator bool() const { return t_ != nullptr; }
  const std::shared_ptr<Target>& target() const { return t_; }

  friend bool operator==(const Delegate& x, const Delegate& y) {
    if (x.t_ == y.t_) return true;
    if (!x.t_ || !y.t_) return false;
    return x.t_->Owner() == y.t_->Owner() && x.t_->Key() == y.t_->Key();
  }
  friend bool operator==(const Delegate& x, std::nullptr_t) { return !x.t_; }

 private:
  template <class F>
  struct FnTarget final : Target {
    explicit FnTarget(F f) : f(std::move(f)) {}
    R Invoke(A... args) override { return f(std::forward<A>(args)...); }
    F f;
  };
  std::shared_ptr<Target> t_;
};

// A multicast event: subscribers run in subscription order, a callback added
// twice runs twice, Remove drops the last subscription equal to it. Dispatch
// iterates an immutable snapshot (copy on write, no copy per call), so a
// subscriber may add or remove during dispatch; a throwing subscriber ends
// that dispatch.
template <class Sig>
class Event;

template <class... A>
class Event<void(A...)> {
 public:
  using Handler = Delegate<void(A...)>;

  void Add(Handler h) {
    if (!h) return;
    std::lock_guard lock(mu_);
    auto next = list_ ? std::make_shared<std::vector<Handler>>(*list_)
                      : std::make_shared<std::vector<Handler>>();
    next->push_back(std::move(h));
    list_ = std::move(next);
  }
  bool Remove(const Handler& h) {
    std::lock_guard lock(mu_);
    if (!list_) return false;
    for (size_t i = list_->size(); i-- > 0;) {
      if ((*list_)[i] == h) {
        auto next = std::make_shared<std::vector<Handler>>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        list_ = next->empty() ? nullptr : std::move(next);
        return true;
      }
    }
    return false;
  }
  void Clear() {
    std::lock_guard lock(mu_);
    list_.reset();
  }
  size_t Count() const {
    auto s = Snapshot();
    return s ? s->size() : 0;
  }
  bool Empty() const { return Count() == 0; }

  void Invoke(A... args) const {
    auto s = Snapshot();
    if (!s) return;
    for (const Handler& h : *s) h(args...);
  }
  void operator()(A... args) const { Invoke(args...); }

 private:
  std::shared_ptr<const std::vector<Handler>> Snapshot() const {
    std::lock_guard lock(mu_);
    return list_;
  }
  mutable std::mutex mu_;
  std::shared_ptr<const std::vector<Handler>> list_;
};

}  // namespace platform
