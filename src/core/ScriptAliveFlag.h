#pragma once
// The alive flag of the script environment a delegate calls into, so that
// holders of script callbacks can drop them once that environment is
// disposed. Null for native delegates.

#include <atomic>
#include <memory>

#include "platform/lua/LuaBind.h"

namespace Quor {

template <class R, class... A>
std::shared_ptr<const std::atomic<bool>> ScriptAliveFlag(const platform::Delegate<R(A...)>& d) {
  auto* t = dynamic_cast<platform::lua::LuaTarget<R, A...>*>(d.target().get());
  if (!t) return nullptr;
  std::shared_ptr<platform::lua::EnvCore> core = t->fn.Core();
  if (!core) return nullptr;
  return std::shared_ptr<const std::atomic<bool>>(core, &core->alive);
}

}  // namespace Quor
