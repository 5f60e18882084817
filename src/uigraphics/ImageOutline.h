#pragma once
// An image that can show an outline material whose outline alpha pulses
// between 0 and 1.

#include <memory>

#include "platform/Material.h"
#include "platform/ui/Image.h"

class ImageOutline : public platform::Image {
  QUOR_OBJECT(ImageOutline, "ImageOutline", platform::Image)
 public:
  static void Describe(platform::TypeBuilder<ImageOutline>& b);

  mutable std::shared_ptr<platform::Material> _cModifiedMat;
  bool _increasing = false;
  bool _openOutline = false;
  float _outlineWidth = 5;
  std::shared_ptr<platform::Material> outlineMat;
  bool _outlineBlink = true;
  float outlineBlinkSpeed = 1;
  float _outlineBlinkAlpha = 0;
  bool unTimeScale = true;

  bool OpenOutline() const { return _openOutline; }
  // On: the image renders with outlineMat; off: with the default material.
  void SetOpenOutline(bool v);
  float OutlineWidth() const { return _outlineWidth; }
  void SetOutlineWidth(float w);
  bool OutlineBlink() const { return _outlineBlink; }
  void SetOutlineBlink(bool v);
  float OutlineBlinkAlpha() const { return _outlineBlinkAlpha; }
  void SetOutlineBlinkAlpha(float a);

  // The per-frame blink step by this many seconds.
  void StepBlink(float dt);

 protected:
  std::shared_ptr<platform::Material> GetModifiedMaterial(
      const std::shared_ptr<platform::Material>& base) const override;
  void Update() override;
};
