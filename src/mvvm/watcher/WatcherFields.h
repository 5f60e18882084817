#pragma once
// For the bindings: a member declared in a watcher's base, as a member of
// the kind itself, so Class<Kind>::Field takes it.

namespace Oskrel::MVVM::Watcher {

template <class W>
auto CallbackOf() {
  return static_cast<decltype(W::Callback) W::*>(&W::Callback);
}

template <class W>
auto OnViewChangedOf() {
  return static_cast<decltype(W::OnViewChanged) W::*>(&W::OnViewChanged);
}

}  // namespace Oskrel::MVVM::Watcher
