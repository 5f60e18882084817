#include "sdk/LogoZoom.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Runtime.h"
#include "platform/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/NullReferenceError.h"

using platform::ScreenOrientation;

namespace {
constexpr float kLogoAspect = 1.4238f;

platform::Routine LoadNextScene() {
  co_yield platform::WaitForSecondsRealtime{LogoZoom::kDelaySeconds};
  platform::Runtime::Current().Scenes().LoadScene(LogoZoom::kNextScene);
}
}  // namespace

void LogoZoom::Describe(platform::TypeBuilder<LogoZoom>& b) {
  b.Field("isDark", &LogoZoom::isDark).Field("darkSp", &LogoZoom::darkSp);
}

platform::Vector2 LogoZoom::LogoSize(int w, ScreenOrientation o) {
  if (o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown) {
    int side = w / 3;
    return {static_cast<float>(side), side / kLogoAspect};
  }
  int side = w / 5;
  return {side * kLogoAspect, static_cast<float>(side)};
}

void LogoZoom::Awake() { width = platform::Screen::width(); }

void LogoZoom::Start() {
  orientation = platform::Screen::orientation();
  logo = platform::GameObject::Find("DorvishLogo");
  if (isDark) {
    if (platform::IsNull(logo)) throw platform::NullReferenceError("LogoZoom: DorvishLogo");
    auto image = logo->GetComponent<platform::Image>();
    if (platform::IsNull(image)) throw platform::NullReferenceError("LogoZoom: the image of DorvishLogo");
    image->SetSprite(darkSp);
    auto bg = platform::GameObject::Find("DorvishBg");
    auto bgImage = platform::IsNull(bg) ? nullptr : bg->GetComponent<platform::Image>();
    if (platform::IsNull(bgImage)) throw platform::NullReferenceError("LogoZoom: the image of DorvishBg");
    bgImage->SetColor({18 / 255.f, 18 / 255.f, 18 / 255.f, 1});
  }
  // Both landscape orientations size from the shorter side.
  if (orientation == ScreenOrientation::LandscapeLeft || orientation == ScreenOrientation::LandscapeRight)
    width = platform::Screen::height();
  Resize();
  StartCoroutine(LoadNextScene());
}

void LogoZoom::Update() {
  auto now = platform::Screen::orientation();
  if (now == orientation) return;
  orientation = now;
  Resize();
}

void LogoZoom::Resize() {
  if (platform::IsNull(logo)) throw platform::NullReferenceError("LogoZoom: DorvishLogo");
  auto rect = logo->GetComponent<platform::RectTransform>();
  if (platform::IsNull(rect)) throw platform::NullReferenceError("LogoZoom: the rectangle of DorvishLogo");
  rect->SetSizeDelta(LogoSize(width, orientation));
}
