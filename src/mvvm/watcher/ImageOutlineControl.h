#pragma once
// Puts an outline material on the own image and pulses the outline's
// alpha: a looping fade on real time while open, and optionally a
// frame-driven blink on game time. The material is a shared asset: every
// graphic using it sees its property changes.

#include <memory>

#include "mvvm/INotifyValueChanged.h"
#include "mvvm/ViewWatcher.h"
#include "platform/Ease.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/Tween.h"
#include "platform/ui/Image.h"

class ImageOutlineControl : public Oskrel::MVVM::ViewWatcher, public Oskrel::MVVM::INotifyValueChanged {
  QUOR_OBJECT(ImageOutlineControl, "ImageOutlineControl", Oskrel::MVVM::ViewWatcher)
 public:
  static constexpr const char* kOutlineColor = "_OutlineColor";
  static constexpr const char* kOutlineWidth = "_OutlineWidth";

  static void Describe(platform::TypeBuilder<ImageOutlineControl>& b);

  std::shared_ptr<platform::Material> material;
  platform::Color color{1, 1, 1, 1};
  float duration = 1;
  float width = 1;
  float alpha = 1;
  platform::Ease ease = platform::Ease::Linear;
  platform::LoopType loopType = platform::LoopType::Yoyo;
  bool openUpdate = false;

  void OnValueChanged(bool open);

  // Test view: the running fade, null when closed.
  const std::shared_ptr<platform::Tween>& LoopTween() const { return loopTween_; }

 protected:
  void Update() override;

 private:
  platform::Image& OwnImage();

  float timer = 0;
  bool fadingOut = true;
  std::shared_ptr<platform::Image> image_;
  std::shared_ptr<platform::Tween> loopTween_;
};
