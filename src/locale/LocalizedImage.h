#pragma once
// An image whose sprite key is the current locale's text for a key: each
// locale load while enabled shows that locale's sprite.

#include <string>

#include "platform/Delegate.h"
#include "uikit/ImageSpriteLoader.h"

namespace Oskrel::Locale {

class LocalizedImage : public Oskrel::ImageSpriteLoader {
  QUOR_OBJECT(Oskrel::Locale::LocalizedImage, "Oskrel.Locale.LocalizedImage", Oskrel::ImageSpriteLoader)
 public:
  static void Describe(platform::TypeBuilder<LocalizedImage>& b);

  const std::string& Key() const { return key_; }
  void SetKey(const std::string& key);

  // Shows the locale's sprite for Key; before any locale loaded, nothing.
  void Redraw();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string key_;
  platform::Delegate<void()> onLocalize_;
};

}  // namespace Oskrel::Locale
