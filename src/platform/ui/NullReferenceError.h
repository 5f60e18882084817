#pragma once
// The engine's null-reference failure: a member needed an object that is
// unset or destroyed. Through the binding it reaches scripts as a Lua error.

#include <stdexcept>
#include <string>

namespace platform {

class NullReferenceError : public std::runtime_error {
 public:
  explicit NullReferenceError(const std::string& where)
      : std::runtime_error("NullReferenceException: Object reference not set to an instance of an object (" + where +
                           ")") {}
};

}  // namespace platform
