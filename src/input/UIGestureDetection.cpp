#include "input/UIGestureDetection.h"

#include "input/GestureListener.h"

namespace Quor {

void UIGestureDetection::Describe(platform::TypeBuilder<UIGestureDetection>& b) {
  b.Field("inversion", &UIGestureDetection::inversion).Field("autoEnable", &UIGestureDetection::autoEnable);
}

void UIGestureDetection::UIDetection(bool isDetection) {
  if (auto l = Input::GestureListener::Inst()) l->AllowUIDetection(isDetection != inversion);
}

void UIGestureDetection::OnEnable() {
  if (autoEnable) UIDetection(true);
}

void UIGestureDetection::OnDisable() {
  // Teardown (scene unload, quit, after Destroy) must not build a new listener.
  if (!autoEnable) return;
  if (auto l = Input::GestureListener::Live()) l->AllowUIDetection(inversion);
}

}  // namespace Quor
