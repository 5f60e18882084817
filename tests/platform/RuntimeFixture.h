#pragma once
// A runtime per test and a component that records its life-cycle calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MonoBehaviour.h"
#include "platform/Runtime.h"
#include "platform/Time.h"

namespace testrt {

inline std::vector<std::string>& Events() {
  static std::vector<std::string> e;
  return e;
}

class Recorder : public platform::MonoBehaviour {
  QUOR_OBJECT(testrt::Recorder, "Test.Recorder", platform::MonoBehaviour)
 public:
  static std::string& NextTag() {
    static std::string t = "?";
    return t;
  }
  std::string tag = NextTag();
  int updates = 0;
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onStart;
  std::function<void(Recorder&)> onAwake;

  static void Describe(platform::TypeBuilder<Recorder>& b) {
    b.Field("tag", &Recorder::tag).Message("Ping", &Recorder::Ping).Message("Say", &Recorder::Say);
  }
  void Ping() { Note("Ping"); }
  void Say(const std::string& s) { Note("Say(" + s + ")"); }
  void Note(const std::string& what) { Events().push_back(tag + ":" + what); }

 protected:
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    ++updates;
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnTransformParentChanged() override { Note("ParentChanged"); }
};

// Adds a recorder tagged `tag` to `go` (the tag is in place before Awake).
inline std::shared_ptr<Recorder> Rec(const std::shared_ptr<platform::GameObject>& go, std::string tag) {
  Recorder::NextTag() = std::move(tag);
  return go->AddComponent<Recorder>();
}

class RuntimeTest : public ::testing::Test {
 protected:
  RuntimeTest() { Events().clear(); }
  platform::Runtime rt;
  // Events without the per-frame noise of fixed and late updates.
  static std::vector<std::string> Filtered(const std::vector<std::string>& drop) {
    std::vector<std::string> out;
    for (const auto& e : Events()) {
      bool skip = false;
      for (const auto& d : drop)
        if (e.size() >= d.size() && e.compare(e.size() - d.size(), d.size(), d) == 0) skip = true;
      if (!skip) out.push_back(e);
    }
    return out;
  }
};

}  // namespace testrt
