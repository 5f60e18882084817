#pragma once
// Runs routines frame by frame the way the asset loader's component does:
// a nested routine starts at once and its parent resumes when it ends; an
// operation holds its routine until it is done; anything else waits a frame.

#include <memory>
#include <variant>
#include <vector>

#include "platform/AssetBundle.h"
#include "platform/Routine.h"

namespace resource_test {

class RoutineFrames {
 public:
  void Start(platform::Routine r) {
    Run run;
    run.stack.push_back(std::move(r).Share());
    Resume(run);
    if (!run.stack.empty()) runs_.push_back(std::move(run));
  }
  // One frame: pending bundle opens move on, then every routine whose wait is over steps.
  void Tick() {
    platform::AssetBundle::AdvanceFrame();
    for (auto& run : runs_)
      if (Ready(run)) Resume(run);
    std::erase_if(runs_, [](const Run& r) { return r.stack.empty(); });
    ++frame_;
  }
  void RunUntilIdle(int maxFrames = 100) {
    for (int i = 0; i < maxFrames && !runs_.empty(); ++i) Tick();
  }
  bool Idle() const { return runs_.empty(); }
  int Frame() const { return frame_; }

 private:
  struct Run {
    std::vector<std::shared_ptr<platform::IRoutine>> stack;
  };
  static bool Ready(const Run& run) {
    auto wait = run.stack.back()->Current();
    if (auto* op = std::get_if<std::shared_ptr<platform::AsyncOperation>>(&wait)) return (*op)->IsDone();
    return true;
  }
  static void Resume(Run& run) {
    while (!run.stack.empty()) {
      auto top = run.stack.back();
      if (!top->Step()) {
        run.stack.pop_back();
        continue;
      }
      auto wait = top->Current();
      if (auto* nested = std::get_if<std::shared_ptr<platform::IRoutine>>(&wait)) {
        run.stack.push_back(*nested);
        continue;
      }
      return;
    }
  }
  std::vector<Run> runs_;
  int frame_ = 0;
};

}  // namespace resource_test
