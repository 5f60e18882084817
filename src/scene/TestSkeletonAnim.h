#pragma once
// Editor helper: lists a UI skeleton's animations for a dropdown and plays
// the chosen one on track 0.

#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/Skeleton.h"

class TestSkeletonAnim : public platform::MonoBehaviour {
  QUOR_OBJECT(TestSkeletonAnim, "TestSkeletonAnim", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<TestSkeletonAnim>& b);

  std::shared_ptr<platform::SkeletonGraphic> skeletonGraphic;
  std::string AnimationName;

  // In data order; empty without a UI skeleton.
  std::vector<std::string> AnimationNameList() const;
  // Not looping.
  void Play();
};
