#include "uigraphics/ImageBlink.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

using namespace platform;

void ImageBlink::Describe(TypeBuilder<ImageBlink>& b) {
  b.Field("image", &ImageBlink::image)
      .Field("blinkColor", &ImageBlink::blinkColor)
      .Field("blinkTime", &ImageBlink::blinkTime)
      .Field("blinkCount", &ImageBlink::blinkCount)
      .Field("loopType", &ImageBlink::loopType)
      .Field("ignoreTimeScale", &ImageBlink::ignoreTimeScale);
}

void ImageBlink::Awake() {
  if (IsNull(image)) image = GetComponent<Image>();
  if (!IsNull(image)) _defColor = image->color();
}

void ImageBlink::Blink() {
  if (_tweener) return;
  if (IsNull(image)) {
    Debug::LogError("ImageBlink: no image to blink", this);
    return;
  }
  Tweens::Kill(image, true);
  image->SetColor(_defColor);
  std::weak_ptr<Image> weakImage = image;
  auto t = Tweens::To<Color>(
      [weakImage] {
        auto img = weakImage.lock();
        return img ? img->color() : Color{};
      },
      [weakImage](const Color& c) {
        if (auto img = weakImage.lock(); !IsNull(img)) img->SetColor(c);
      },
      blinkColor, blinkTime);
  t->SetLoops(blinkCount, loopType).SetTarget(image).SetUpdate(ignoreTimeScale);
  std::weak_ptr<ImageBlink> self = std::static_pointer_cast<ImageBlink>(shared_from_this());
  std::weak_ptr<Tween> weakTween = t;
  t->OnComplete([self, weakTween] {
    auto me = self.lock();
    if (me && me->_tweener == weakTween.lock()) me->_tweener = nullptr;
  });
  _tweener = t;
}

void ImageBlink::OnDestroy() {
  if (auto t = std::move(_tweener)) t->Kill(true);
}
