#pragma once
// Small watcher kinds with the overload shapes of the real ones, bound to
// the UI substitute's controls. Each notes what its last push did.

#include <memory>
#include <string>

#include "mvvm/INotifyAction.h"
#include "mvvm/INotifyValueChanged.h"
#include "mvvm/INotifyViewChanged.h"
#include "mvvm/ViewWatcher.h"
#include "mvvm/ComponentWatcher.h"
#include "platform/Math.h"
#include "platform/Transform.h"
#include "platform/Delegate.h"
#include "platform/lua/LuaValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace viewtest {

using Oskrel::MVVM::INotifyAction;
using Oskrel::MVVM::INotifyValueChanged;
using Oskrel::MVVM::INotifyViewChanged;
using Oskrel::MVVM::ViewWatcher;
using Oskrel::MVVM::Watcher::ComponentWatcher;

// Number or text into a text control.
class TextWatcher : public ComponentWatcher<platform::Text>, public INotifyValueChanged {
  QUOR_OBJECT(viewtest::TextWatcher, "Test.View.TextWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<TextWatcher>& b) { DescribeTarget(b); }
  void OnValueChanged(int v) { TargetOrThrow("OnValueChanged").SetText("int:" + std::to_string(v)); }
  void OnValueChanged(const std::string& v) { TargetOrThrow("OnValueChanged").SetText("text:" + v); }
};

// Bool only: its own object's activation.
class ActiveWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(viewtest::ActiveWatcher, "Test.View.ActiveWatcher", ViewWatcher)
 public:
  std::string last;
  void OnValueChanged(bool v) { last = v ? "bool:true" : "bool:false"; }
};

// A colour value, from a native colour or a table of channels.
class ColorWatcher : public ComponentWatcher<platform::Image>, public INotifyValueChanged {
  QUOR_OBJECT(viewtest::ColorWatcher, "Test.View.ColorWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ColorWatcher>& b) { DescribeTarget(b); }
  void OnValueChanged(const platform::Color& c) { TargetOrThrow("OnValueChanged").SetColor(c); }
};

// A transform, or nil for none.
class FollowWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(viewtest::FollowWatcher, "Test.View.FollowWatcher", ViewWatcher)
 public:
  std::string last;
  void OnValueChanged(const std::shared_ptr<platform::Transform>& t) {
    last = t ? "transform:" + t->Name() : "transform:null";
  }
};

// A Lua list of texts.
class ListWatcher : public ViewWatcher, public INotifyValueChanged {
  QUOR_OBJECT(viewtest::ListWatcher, "Test.View.ListWatcher", ViewWatcher)
 public:
  std::string last;
  void OnValueChanged(const platform::lua::LuaTable& t) {
    last = "list:";
    if (t.IsNull()) {
      last += "null";
      return;
    }
    for (const auto& s : t.ToList<std::string>()) last += s + ";";
  }
};

// Two-way over a toggle: pushes set it, its changes come back.
class ToggleWatcher : public ComponentWatcher<platform::Toggle>, public INotifyValueChanged, public INotifyViewChanged {
  QUOR_OBJECT(viewtest::ToggleWatcher, "Test.View.ToggleWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ToggleWatcher>& b) { DescribeTarget(b); }
  platform::Delegate<void(bool)> OnViewChanged;
  void OnValueChanged(bool v) { TargetOrThrow("OnValueChanged").SetIsOn(v); }

 protected:
  void OnBind(platform::Toggle& t) override {
    std::weak_ptr<ToggleWatcher> self = std::static_pointer_cast<ToggleWatcher>(shared_from_this());
    t.onValueChanged().AddListener([self](bool v) {
      if (auto w = self.lock()) Notify(w->OnViewChanged, v);
    });
  }
};

// Action over a button: each click calls Callback.
class ButtonWatcher : public ComponentWatcher<platform::Button>, public INotifyAction {
  QUOR_OBJECT(viewtest::ButtonWatcher, "Test.View.ButtonWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ButtonWatcher>& b) { DescribeTarget(b); }
  platform::Delegate<void()> Callback;

 protected:
  void OnBind(platform::Button& b) override {
    std::weak_ptr<ButtonWatcher> self = std::static_pointer_cast<ButtonWatcher>(shared_from_this());
    b.onClick().AddListener([self] {
      if (auto w = self.lock()) Notify(w->Callback);
    });
  }
};

// No marker at all, like a group descriptor.
class PlainWatcher : public ViewWatcher {
  QUOR_OBJECT(viewtest::PlainWatcher, "Test.View.PlainWatcher", ViewWatcher)
};

}  // namespace viewtest
