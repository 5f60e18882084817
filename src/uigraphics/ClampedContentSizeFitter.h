#pragma once
// A content size fitter whose sizes stop at a maximum (−1: no maximum).

#include "platform/ui/Layout.h"

class ClampedContentSizeFitter : public platform::ContentSizeFitter {
  QUOR_OBJECT(ClampedContentSizeFitter, "ClampedContentSizeFitter", platform::ContentSizeFitter)
 public:
  static void Describe(platform::TypeBuilder<ClampedContentSizeFitter>& b);

  float maxWidth() const { return m_MaxWidth; }
  void SetMaxWidth(float v) { m_MaxWidth = v; SetDirty(); }
  float maxHeight() const { return m_MaxHeight; }
  void SetMaxHeight(float v) { m_MaxHeight = v; SetDirty(); }

  float m_MaxWidth = -1;
  float m_MaxHeight = -1;

 protected:
  void HandleSelfFittingAlongAxis(int axis) override;
  void OnDisable() override;
};
