#pragma once
// An arched line from a fixed start to a moving target: every frame while
// a target is set it samples a quadratic Bezier through a lifted control
// point into the line renderer, and can scroll a dashed texture along it
// ("marching ants").

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class LineRenderer;
class Material;
class Transform;
}  // namespace platform

namespace Quor {

class LineRendererUtil : public platform::MonoBehaviour {
  QUOR_OBJECT(Quor::LineRendererUtil, "Quor.LineRendererUtil", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<LineRendererUtil>& b);

  ~LineRendererUtil() override;

  std::shared_ptr<platform::LineRenderer> _lineRenderer;
  std::shared_ptr<platform::Transform> _targetTrans;
  platform::Vector3 startPos{0};
  platform::Vector3 endPos{0};
  platform::Vector3 centerPos{0};
  std::shared_ptr<platform::Material> _material;
  platform::Vector2 _tiling{0};
  platform::Vector2 _offset{0};
  int _mainTexProperty = 0;
  float _lineLen = 0;
  float _timeNum = 0;
  platform::Vector3 multi{0, 1, 0};
  int nodeCount = 2;
  bool openMarchingAnts = false;
  float density = 0.5f;
  float delay = 0.03f;
  float moveSpeed = 0.04f;

  // Every point at the transform's position; the start is not followed.
  void SetStartTarget(const std::shared_ptr<platform::Transform>& trans);
  void SetFollowTarget(std::shared_ptr<platform::Transform> trans) { _targetTrans = std::move(trans); }
  // Drops the target, zeroes the points and hides this component and the
  // line until the scripts enable both again.
  void Clear();
  const std::shared_ptr<platform::LineRenderer>& GetLineRenderer() const { return _lineRenderer; }
  float CalculateTotalLen() const;

  static platform::Vector3 Bezier(platform::Vector3 a, platform::Vector3 b, float t);
  // Start a, control b, end c.
  static platform::Vector3 Bezier(platform::Vector3 a, platform::Vector3 b, platform::Vector3 c, float t);
  static platform::Vector3 Bezier(platform::Vector3 a, platform::Vector3 b, platform::Vector3 c, platform::Vector3 d,
                                  float t);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Quor
