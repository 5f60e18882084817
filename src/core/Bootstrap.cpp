#include "core/Bootstrap.h"

#include "core/HotUpdateModule.h"
#include "core/Main.h"
#include "platform/Runtime.h"

namespace Quor {

void Bootstrap::BootstrapMethod() { Main::UpdateModule = &HotUpdateModule::Inst(); }

void Bootstrap::Register() { platform::Runtime::RegisterStartHook(&Bootstrap::BootstrapMethod); }

}  // namespace Quor
