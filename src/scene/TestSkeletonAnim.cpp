#include "scene/TestSkeletonAnim.h"

using namespace platform;

void TestSkeletonAnim::Describe(TypeBuilder<TestSkeletonAnim>& b) {
  b.Field("skeletonGraphic", &TestSkeletonAnim::skeletonGraphic).Field("AnimationName", &TestSkeletonAnim::AnimationName);
}

std::vector<std::string> TestSkeletonAnim::AnimationNameList() const {
  std::vector<std::string> names;
  if (IsNull(skeletonGraphic) || IsNull(skeletonGraphic->skeletonDataAsset)) return names;
  for (const auto& a : skeletonGraphic->skeletonDataAsset->data.Animations) names.push_back(a.Name);
  return names;
}

void TestSkeletonAnim::Play() {
  if (IsNull(skeletonGraphic)) return;
  if (auto state = skeletonGraphic->AnimationState()) state->SetAnimation(0, AnimationName, false);
}
