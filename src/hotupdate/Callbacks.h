#pragma once
// Calls into callbacks that scripts may have supplied. A failing callback is
// logged and the caller goes on: a download or plan routine must never end
// silently half-way and leave the update screen stuck.

#include <exception>
#include <utility>

#include "platform/Log.h"

namespace Quor::HotUpdate::detail {

template <class F, class... A>
void Notify(const F& callback, A&&... args) {
  if (!callback) return;
  try {
    callback(std::forward<A>(args)...);
  } catch (const std::exception& e) {
    platform::Debug::LogException(e);
  }
}

}  // namespace Quor::HotUpdate::detail
