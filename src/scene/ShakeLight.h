#pragma once
// A lightning bolt drawn with the line renderer on its object: every
// (m_ShakeInternal + 1)-th frame it re-shapes a jagged line from its own
// position to the target, and Show flashes the line's widths (start first,
// end one sixth later, gone after five sixths of the duration).

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class LineRenderer;
class Transform;
}  // namespace platform

class ShakeLight : public platform::MonoBehaviour {
  QUOR_OBJECT(ShakeLight, "ShakeLight", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<ShakeLight>& b);

  ~ShakeLight() override;

  int m_ShakeInternal = 5;
  float beishu = 50;
  int m_shakeframeCount = 1;
  float m_noiseRange = 2;
  int m_MaxLineCount = 30;
  int m_MaxnoiseRange = 1;
  float realmax_witdh = 2;
  int m_linePointcount = 10;
  float m_pointDis = 0.5f;
  std::shared_ptr<platform::Transform> m_targetts;
  std::shared_ptr<platform::LineRenderer> m_linerender;
  bool m_isLighting = false;

  void StartLight(std::shared_ptr<platform::Transform> targetts);
  // max_width is accepted and not used: the peak is realmax_witdh.
  void Show(float max_width, float duration);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Redraw();
  int MaxLineCount();

  bool warnedLineCount_ = false;
  bool loggedNoTarget_ = false;
};
