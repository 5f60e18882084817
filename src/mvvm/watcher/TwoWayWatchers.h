#pragma once
// Two-way watchers: a pushed value goes through the control's own setter,
// and every value-changed event of the control (the player's edits, and
// the echo of a push that changed it) reaches OnViewChanged.

#include <string>

#include "mvvm/watcher/EventWatcher.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/MeshInputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "uigraphics/HpSlider.h"

namespace Oskrel::MVVM::Watcher {

class DropdownValueWatcher : public TwoWayComponentWatcher<platform::Dropdown, int> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::DropdownValueWatcher, "Oskrel.MVVM.Watcher.DropdownValueWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<DropdownValueWatcher>& b);
  void OnValueChanged(int index) { TargetOrThrow("OnValueChanged").SetValue(index); }

 protected:
  void OnBind(platform::Dropdown& d) override { d.onValueChanged().AddListener(Echo()); }
};

class HpSliderValueWatcher : public TwoWayComponentWatcher<HpSlider, float> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::HpSliderValueWatcher, "Oskrel.MVVM.Watcher.HpSliderValueWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<HpSliderValueWatcher>& b);
  void OnValueChanged(float v) { TargetOrThrow("OnValueChanged").SetValue(v); }

 protected:
  void OnBind(HpSlider& s) override { s.onValueChanged().AddListener(Echo()); }
};

class InputFieldValueWatcher : public TwoWayComponentWatcher<platform::InputField, std::string> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::InputFieldValueWatcher, "Oskrel.MVVM.Watcher.InputFieldValueWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<InputFieldValueWatcher>& b);
  void OnValueChanged(const std::string& text) { TargetOrThrow("OnValueChanged").SetText(text); }

 protected:
  void OnBind(platform::InputField& f) override { f.onValueChanged().AddListener(Echo()); }
};

class MeshInputFieldValueWatcher : public TwoWayComponentWatcher<platform::MeshInputField, std::string> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::MeshInputFieldValueWatcher, "Oskrel.MVVM.Watcher.MeshInputFieldValueWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<MeshInputFieldValueWatcher>& b);
  void OnValueChanged(const std::string& text) { TargetOrThrow("OnValueChanged").SetText(text); }

 protected:
  void OnBind(platform::MeshInputField& f) override { f.onValueChanged().AddListener(Echo()); }
};

class SliderValueWatcher : public TwoWayComponentWatcher<platform::Slider, float> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::SliderValueWatcher, "Oskrel.MVVM.Watcher.SliderValueWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<SliderValueWatcher>& b);
  void OnValueChanged(float v) { TargetOrThrow("OnValueChanged").SetValue(v); }

 protected:
  void OnBind(platform::Slider& s) override { s.onValueChanged().AddListener(Echo()); }
};

class ToggleValueWatcher : public TwoWayComponentWatcher<platform::Toggle, bool> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::ToggleValueWatcher, "Oskrel.MVVM.Watcher.ToggleValueWatcher", ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<ToggleValueWatcher>& b);
  void OnValueChanged(bool on) { TargetOrThrow("OnValueChanged").SetIsOn(on); }

 protected:
  void OnBind(platform::Toggle& t) override { t.onValueChanged().AddListener(Echo()); }
};

}  // namespace Oskrel::MVVM::Watcher
