/*
 * Registers the city bar's widgets and forwards its OnClickBuffCall message to the
 * `onClickBuffCall` delegate, whose name differs only in the first letter's case.
 */
#include "scene/HangPointGVGCityBar.h"

#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "uikit/UIFollowTarget.h"

// The handler is registered as a message, but the delegate itself is not listed; scripts reach it
// through the Lua binding.
void HangPointGVGCityBar::Describe(platform::TypeBuilder<HangPointGVGCityBar>& b) {
  b.Field("follow", &HangPointGVGCityBar::follow)
      .Field("slider", &HangPointGVGCityBar::slider)
      .Field("sliderText", &HangPointGVGCityBar::sliderText)
      .Field("nameText", &HangPointGVGCityBar::nameText)
      .Field("skillIcons", &HangPointGVGCityBar::skillIcons)
      .Field("skillCounts", &HangPointGVGCityBar::skillCounts)
      .Field("emblem", &HangPointGVGCityBar::emblem)
      .Field("headBottom", &HangPointGVGCityBar::headBottom)
      .Field("head", &HangPointGVGCityBar::head)
      .Message("OnClickBuffCall", &HangPointGVGCityBar::OnClickBuffCall);
}

void HangPointGVGCityBar::OnClickBuffCall() {
  if (onClickBuffCall) onClickBuffCall();
}
