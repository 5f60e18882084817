#include "uigraphics/UISafeAreaRect.h"

#include "platform/Screen.h"

using namespace platform;

void UISafeAreaRect::Describe(TypeBuilder<UISafeAreaRect>& b) {
  b.Property("safeArea", [](UISafeAreaRect& s, const nlohmann::json& j, const FieldContext&) {
    float v[4];
    if (!field_codec::ReadFloats(j, v, 4)) return false;
    s.safeArea = {v[0], v[1], v[2], v[3]};
    return true;
  });
}

void UISafeAreaRect::Awake() {
  _rectTransform = std::dynamic_pointer_cast<RectTransform>(transform());
  ApplySafeArea();
}

void UISafeAreaRect::ApplySafeArea() {
  _screenSafeArea = safeArea;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  if (IsNull(_rectTransform) || !(w > 0) || !(h > 0)) return;
  _rectTransform->SetAnchorMin({safeArea.x / w, safeArea.y / h});
  _rectTransform->SetAnchorMax({(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h});
}

void UISafeAreaRect::Update() {
  safeArea = Screen::safeArea();
  if (!(safeArea == _screenSafeArea)) ApplySafeArea();
}
