#include "uigraphics/ImageOutline.h"

#include "platform/Time.h"

using namespace platform;

void ImageOutline::Describe(TypeBuilder<ImageOutline>& b) {
  b.Field("_openOutline", &ImageOutline::_openOutline)
      .Field("_outlineWidth", &ImageOutline::_outlineWidth)
      .Field("outlineMat", &ImageOutline::outlineMat)
      .Field("_outlineBlink", &ImageOutline::_outlineBlink)
      .Field("outlineBlinkSpeed", &ImageOutline::outlineBlinkSpeed)
      .Field("_outlineBlinkAlpha", &ImageOutline::_outlineBlinkAlpha)
      .Field("unTimeScale", &ImageOutline::unTimeScale);
}

std::shared_ptr<Material> ImageOutline::GetModifiedMaterial(const std::shared_ptr<Material>& base) const {
  auto m = Image::GetModifiedMaterial(base);
  _cModifiedMat = m;
  if (m) m->SetFloat("_OutlineWidth", _outlineWidth);
  return m;
}

void ImageOutline::SetOpenOutline(bool v) {
  _openOutline = v;
  SetMaterial(v ? outlineMat : nullptr);
}

void ImageOutline::SetOutlineWidth(float w) {
  _outlineWidth = w;
  if (_cModifiedMat) _cModifiedMat->SetFloat("_OutlineWidth", w);
}

void ImageOutline::SetOutlineBlink(bool v) {
  _outlineBlink = v;
  if (v) _increasing = _outlineBlinkAlpha == 0;
}

void ImageOutline::SetOutlineBlinkAlpha(float a) {
  if (a == _outlineBlinkAlpha) return;
  _outlineBlinkAlpha = a;
  _increasing = a == 0;
}

void ImageOutline::StepBlink(float dt) {
  if (!_outlineBlink || !_cModifiedMat || !outlineMat) return;
  // Only while the outline is what the image renders with.
  if (_cModifiedMat->shader() != outlineMat->shader()) return;
  const float step = dt * outlineBlinkSpeed;
  if (_increasing) {
    _outlineBlinkAlpha += step;
    if (_outlineBlinkAlpha >= 1) {
      _outlineBlinkAlpha = 1;
      _increasing = false;
    }
  } else {
    _outlineBlinkAlpha -= step;
    if (_outlineBlinkAlpha <= 0) {
      _outlineBlinkAlpha = 0;
      _increasing = true;
    }
  }
  Color c = _cModifiedMat->GetColor("_OutlineColor");
  c.a = _outlineBlinkAlpha;
  _cModifiedMat->SetColor("_OutlineColor", c);
}

void ImageOutline::Update() { StepBlink(unTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }
