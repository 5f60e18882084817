#pragma once
// The host's Lua environment and a runtime, for value watchers pushed from
// Lua: objects under a root, and Lua code run under pcall.

#include <memory>
#include <string>

#include "core/ScriptFixture.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace valuetest {

class ValueWatcherFixture : public scripttest::ScriptFixture {
 protected:
  std::shared_ptr<platform::GameObject> Ui(const std::string& name,
                                           const std::shared_ptr<platform::GameObject>& parent = nullptr) {
    return platform::GameObject::CreateWithRectTransform(name, parent ? parent->transform() : nullptr);
  }

  // The error text of the chunk, or "" when it ran.
  std::string ErrorOf(const std::string& code) {
    return Eval("local ok, e = pcall(function() " + code + " end) return ok and '' or tostring(e)");
  }

  // Runs the chunk and fails the test on a Lua error.
  void Run(const std::string& code) { EXPECT_EQ(ErrorOf(code), "") << code; }

  template <class T>
  void Global(const std::string& name, const std::shared_ptr<T>& v) {
    env->SetGlobal(name, v);
  }
};

}  // namespace valuetest
