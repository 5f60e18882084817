#pragma once
// Blinks an image towards a colour and back with a colour tween.

#include <memory>

#include "platform/MonoBehaviour.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"

class ImageBlink : public platform::MonoBehaviour {
  QUOR_OBJECT(ImageBlink, "ImageBlink", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<ImageBlink>& b);

  std::shared_ptr<platform::Image> image;
  platform::Color blinkColor{1, 1, 1, 1};
  float blinkTime = 0.5f;
  int blinkCount = 2;
  platform::LoopType loopType = platform::LoopType::Yoyo;
  bool ignoreTimeScale = true;
  platform::Color _defColor{1, 1, 1, 1};
  std::shared_ptr<platform::Tween> _tweener;

  // Ignored while a blink runs. Kills the image's other tweens (completing
  // them) first.
  void Blink();
  bool IsBlinking() const { return _tweener != nullptr; }

 protected:
  void Awake() override;
  void OnDestroy() override;
};
