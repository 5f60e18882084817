// The tweening library's shortcuts on the UI toolkit's objects, as methods of
// their targets (image:DOFade(...)), and the scroll view and shadow effects.
#include <string>

#include "platform/Gradient.h"
#include "platform/RectTransform.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweenShortcuts.h"

namespace {
using platform::FloatTween;
using platform::Vector2Tween;
using platform::Vector3Tween;
using platform::Vector4Tween;
using platform::ColorTween;
using platform::QuaternionTween;
using platform::RectTween;
using platform::SequenceTween;
using platform::lua::Class;
using platform::lua::Defaults;
using platform::lua::Enum;
using platform::lua::Value;
}  // namespace

QUOR_LUA_BINDING(UITweenShortcuts) {
  Enum<platform::ScrambleMode>("Engine.Tweening.ScrambleMode")
      .Value("None", platform::ScrambleMode::None)
      .Value("All", platform::ScrambleMode::All)
      .Value("Uppercase", platform::ScrambleMode::Uppercase)
      .Value("Lowercase", platform::ScrambleMode::Lowercase)
      .Value("Numerals", platform::ScrambleMode::Numerals)
      .Value("Custom", platform::ScrambleMode::Custom);
  using platform::ScrollRect;
  using platform::Shadow;
  Class<ScrollRect>("Engine.UI.ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("inertia", &ScrollRect::inertia)
      .Field("velocity", &ScrollRect::velocity)
      .Property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition)
      .Property("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                &ScrollRect::SetHorizontalNormalizedPosition)
      .Property("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                &ScrollRect::SetVerticalNormalizedPosition)
      .Method("StopMovement", &ScrollRect::StopMovement);
  Class<Shadow>("Engine.UI.Shadow")
      .Property("effectColor", &Shadow::effectColor, &Shadow::SetEffectColor)
      .Property("effectDistance", &Shadow::effectDistance, &Shadow::SetEffectDistance)
      .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
  Class<platform::Outline>("Engine.UI.Outline");
  Class<platform::Image>("Engine.UI.Image").Method("DOGradientColor", &platform::DOGradientColor);

  Class<platform::CanvasGroup>("Engine.CanvasGroup")
      .Method("DOFade", static_cast<FloatTween (*)(const std::shared_ptr<platform::CanvasGroup>&, float, float)>(&platform::DOFade));
  Class<platform::Graphic>("Engine.UI.Graphic")
      .Method("DOColor", static_cast<ColorTween (*)(const std::shared_ptr<platform::Graphic>&, platform::Color, float)>(&platform::DOColor))
      .Method("DOBlendableColor", static_cast<ColorTween (*)(const std::shared_ptr<platform::Graphic>&, platform::Color, float)>(&platform::DOBlendableColor))
      .Method("DOFade", static_cast<FloatTween (*)(const std::shared_ptr<platform::Graphic>&, float, float)>(&platform::DOFade));
  Class<platform::Image>("Engine.UI.Image")
      .Method("DOFillAmount", static_cast<FloatTween (*)(const std::shared_ptr<platform::Image>&, float, float)>(&platform::DOFillAmount));
  Class<platform::LayoutElement>("Engine.UI.LayoutElement")
      .Method("DOFlexibleSize", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::LayoutElement>&, platform::Vector2, float, bool)>(&platform::DOFlexibleSize), Defaults(false))
      .Method("DOMinSize", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::LayoutElement>&, platform::Vector2, float, bool)>(&platform::DOMinSize), Defaults(false))
      .Method("DOPreferredSize", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::LayoutElement>&, platform::Vector2, float, bool)>(&platform::DOPreferredSize), Defaults(false));
  Class<platform::Shadow>("Engine.UI.Shadow")
      .Method("DOColor", static_cast<ColorTween (*)(const std::shared_ptr<platform::Shadow>&, platform::Color, float)>(&platform::DOColor))
      .Method("DOFade", static_cast<FloatTween (*)(const std::shared_ptr<platform::Shadow>&, float, float)>(&platform::DOFade))
      .Method("DOScale", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::Shadow>&, platform::Vector2, float)>(&platform::DOScale));
  Class<platform::RectTransform>("Engine.RectTransform")
      .Method("DOAnchorPos", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, bool)>(&platform::DOAnchorPos), Defaults(false))
      .Method("DOAnchorMax", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, bool)>(&platform::DOAnchorMax), Defaults(false))
      .Method("DOAnchorMin", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, bool)>(&platform::DOAnchorMin), Defaults(false))
      .Method("DOSizeDelta", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, bool)>(&platform::DOSizeDelta), Defaults(false))
      .Method("DOAnchorPosX", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&platform::DOAnchorPosX), Defaults(false))
      .Method("DOAnchorPosY", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&platform::DOAnchorPosY), Defaults(false))
      .Method("DOAnchorPos3DX", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&platform::DOAnchorPos3DX), Defaults(false))
      .Method("DOAnchorPos3DY", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&platform::DOAnchorPos3DY), Defaults(false))
      .Method("DOAnchorPos3DZ", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, bool)>(&platform::DOAnchorPos3DZ), Defaults(false))
      .Method("DOAnchorPos3D", static_cast<Vector3Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector3, float, bool)>(&platform::DOAnchorPos3D), Defaults(false))
      .Method("DOPivot", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float)>(&platform::DOPivot))
      .Method("DOPivotX", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float)>(&platform::DOPivotX))
      .Method("DOPivotY", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, float, float)>(&platform::DOPivotY))
      .Method("DOPunchAnchorPos", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, int, float, bool)>(&platform::DOPunchAnchorPos), Defaults(10, 1.0f, false))
      .Method("DOShakeAnchorPos", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, float, platform::Vector2, int, float, bool, bool)>(&platform::DOShakeAnchorPos), Defaults(10, 90.0f, false, true))
      .Method("DOShakeAnchorPos", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::RectTransform>&, float, float, int, float, bool, bool)>(&platform::DOShakeAnchorPos), Defaults(100.0f, 10, 90.0f, false, true))
      .Method("DOJumpAnchorPos", static_cast<SequenceTween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, int, float, bool)>(&platform::DOJumpAnchorPos), Defaults(false))
      .Method("DOShapeCircle", static_cast<FloatTween (*)(const std::shared_ptr<platform::RectTransform>&, platform::Vector2, float, float, bool, bool)>(&platform::DOShapeCircle), Defaults(false, false));
  Class<platform::ScrollRect>("Engine.UI.ScrollRect")
      .Method("DONormalizedPos", static_cast<Vector2Tween (*)(const std::shared_ptr<platform::ScrollRect>&, platform::Vector2, float, bool)>(&platform::DONormalizedPos), Defaults(false))
      .Method("DOHorizontalNormalizedPos", static_cast<FloatTween (*)(const std::shared_ptr<platform::ScrollRect>&, float, float, bool)>(&platform::DOHorizontalNormalizedPos), Defaults(false))
      .Method("DOVerticalNormalizedPos", static_cast<FloatTween (*)(const std::shared_ptr<platform::ScrollRect>&, float, float, bool)>(&platform::DOVerticalNormalizedPos), Defaults(false));
  Class<platform::Slider>("Engine.UI.Slider")
      .Method("DOValue", static_cast<FloatTween (*)(const std::shared_ptr<platform::Slider>&, float, float, bool)>(&platform::DOValue), Defaults(false));
  Class<platform::Text>("Engine.UI.Text")
      .Method("DOCounter", static_cast<std::shared_ptr<platform::Tweener<std::int64_t>> (*)(const std::shared_ptr<platform::Text>&, int, int, float, bool, const std::string&)>(&platform::DOCounter), Defaults(true, std::string{}))
      .Method("DOText", static_cast<FloatTween (*)(const std::shared_ptr<platform::Text>&, const std::string&, float, bool, platform::ScrambleMode, const std::string&)>(&platform::DOText), Defaults(true, platform::ScrambleMode::None, std::string{}));
}
