#pragma once

namespace Quor {

class Bootstrap {
 public:
  // Runs once before the first scene loads: installs the loading-screen facade.
  static void BootstrapMethod();
  // Registers BootstrapMethod with the runtime's start hooks.
  static void Register();
};

}  // namespace Quor
