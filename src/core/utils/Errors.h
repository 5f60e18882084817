#pragma once
// The host's error set. Helpers that the scripts call raise these where the
// engine would raise its own errors; the binding layer turns them into Lua
// errors carrying the same text.

#include <stdexcept>
#include <string>

namespace Quor {

struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A required object (argument, child, component, state) is missing.
struct NullReferenceError : HostError {
  using HostError::HostError;
};

// An index or a count reaches past a sequence.
struct IndexError : HostError {
  using HostError::HostError;
};

// A lookup by key found nothing; carries the key's text.
struct KeyNotFoundError : HostError {
  explicit KeyNotFoundError(std::string key)
      : HostError("The given key '" + key + "' was not present in the dictionary."),
        key_(std::move(key)) {}
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

// A text that is not a number of the requested kind.
struct ParseError : HostError {
  using HostError::HostError;
};

// A number that does not fit the requested type.
struct OverflowError : HostError {
  using HostError::HostError;
};

// A value of another type than the one requested.
struct InvalidCastError : HostError {
  using HostError::HostError;
};

// An operation that cannot complete in the current state (a folder walk that
// passed the root without finding its folder, say).
struct InvalidOperationError : HostError {
  using HostError::HostError;
};

// The operation does not exist on this platform (no Windows shell here).
struct NotSupportedError : HostError {
  using HostError::HostError;
};

}  // namespace Quor
