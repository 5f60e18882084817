#include "locale/LocalizedImage.h"

#include "locale/Localization.h"

namespace Oskrel::Locale {

void LocalizedImage::Describe(platform::TypeBuilder<LocalizedImage>& b) {
  b.DisallowMultiple();
  b.Field("key_", &LocalizedImage::key_);
}

void LocalizedImage::SetKey(const std::string& key) {
  if (key == key_) return;
  key_ = key;
  Redraw();
}

void LocalizedImage::Redraw() {
  if (!HasAwoken() || IsDestroyed() || !Localization::Ready()) return;
  // A missing key clears and hides the image.
  SetSpriteKey(Localization::Get(key_).value_or(""));
}

void LocalizedImage::Awake() {
  ImageSpriteLoader::Awake();
  std::weak_ptr<LocalizedImage> self = std::static_pointer_cast<LocalizedImage>(shared_from_this());
  onLocalize_ = platform::Delegate<void()>([self] {
    if (auto t = self.lock(); t && !t->IsDestroyed()) t->Redraw();
  });
}

void LocalizedImage::OnEnable() {
  ImageSpriteLoader::OnEnable();
  Localization::OnLocalize.Add(onLocalize_);
  Redraw();
}

void LocalizedImage::OnDisable() {
  Localization::OnLocalize.Remove(onLocalize_);
  ImageSpriteLoader::OnDisable();
}

}  // namespace Oskrel::Locale
