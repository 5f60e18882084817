#pragma once
// Keeps its rectangle's anchors on the screen's safe area.

#include <memory>

#include "platform/MonoBehaviour.h"
#include "platform/RectTransform.h"

class UISafeAreaRect : public platform::MonoBehaviour {
  QUOR_OBJECT(UISafeAreaRect, "UISafeAreaRect", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<UISafeAreaRect>& b);

  std::shared_ptr<platform::RectTransform> _rectTransform;
  platform::Rect _screenSafeArea{};
  platform::Rect safeArea{};

  // Anchors from safeArea over the screen size; a screen of no size leaves
  // them as they are.
  void ApplySafeArea();

 protected:
  void Awake() override;
  void Update() override;
};
