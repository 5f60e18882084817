#include "core/startup/Bootstrap.h"

#include "core/startup/HotUpdateModule.h"
#include "core/startup/Main.h"
#include "platform/Runtime.h"

namespace Quor {

void Bootstrap::BootstrapMethod() { Main::UpdateModule = HotUpdateModule::Shared(); }

void Bootstrap::Register() { platform::Runtime::RegisterStartHook(&Bootstrap::BootstrapMethod); }

}  // namespace Quor
