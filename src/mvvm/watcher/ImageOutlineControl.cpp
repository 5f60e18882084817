#include "mvvm/watcher/ImageOutlineControl.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/NullReferenceError.h"
#include "uigraphics/TweenExtendIgnoreTimeScale.h"

void ImageOutlineControl::Describe(platform::TypeBuilder<ImageOutlineControl>& b) {
  b.DisallowMultiple()
      .Requires<platform::Image>()
      .Field("material", &ImageOutlineControl::material)
      .Field("color", &ImageOutlineControl::color)
      .Field("duration", &ImageOutlineControl::duration)
      .Field("width", &ImageOutlineControl::width)
      .Field("alpha", &ImageOutlineControl::alpha)
      .Field("ease", &ImageOutlineControl::ease)
      .Field("loopType", &ImageOutlineControl::loopType)
      .Field("openUpdate", &ImageOutlineControl::openUpdate);
}

platform::Image& ImageOutlineControl::OwnImage() {
  if (!image_) image_ = gameObject()->GetComponent<platform::Image>();
  if (platform::IsNull(image_)) throw platform::NullReferenceError("ImageOutlineControl.OnValueChanged");
  return *image_;
}

void ImageOutlineControl::OnValueChanged(bool open) {
  auto& image = OwnImage();
  if (!open) {
    image.SetMaterial(nullptr);
    if (loopTween_) loopTween_->Kill();
    loopTween_ = nullptr;
    return;
  }
  if (platform::IsNull(material)) throw platform::NullReferenceError("ImageOutlineControl.material");
  if (image.material() != material) image.SetMaterial(material);
  material->SetFloat(kOutlineWidth, width);
  material->SetColor(kOutlineColor, color);
  platform::Color c = material->GetColor(kOutlineColor);
  c.a = 1;
  material->SetColor(kOutlineColor, c);
  if (loopTween_) loopTween_->Kill();
  loopTween_ = TweenExtendIgnoreTimeScale::DOFade1(material, alpha, kOutlineColor, duration);
  if (loopTween_) loopTween_->SetEase(ease).SetLoops(-1, loopType);
}

void ImageOutlineControl::Update() {
  if (!openUpdate || platform::IsNull(material) || !(duration > 0)) return;
  timer += platform::Time::deltaTime();
  if (timer >= duration) {
    timer = 0;
    fadingOut = !fadingOut;
  }
  platform::Color c = material->GetColor(kOutlineColor);
  c.a = fadingOut ? 1 - timer / duration : timer / duration;
  material->SetColor(kOutlineColor, c);
}
