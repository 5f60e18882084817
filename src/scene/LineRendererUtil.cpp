/*
 * Draws a curved line from a stored start to a moving target and can scroll a texture along it.
 * Awake sizes the line and prepares the material, SetStartTarget fixes the start, and Update
 * rebuilds the curve while `_targetTrans` is set. Clear drops the target and hides the line. The
 * texture scale uses the length measured after the points are written, so that order in Update
 * matters.
 */
#include "scene/LineRendererUtil.h"

#include "core/utils/SystemExtend.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Renderers.h"
#include "platform/Shader.h"
#include "platform/Time.h"
#include "platform/Transform.h"

using namespace platform;

namespace Quor {

namespace {
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
}  // namespace

LineRendererUtil::~LineRendererUtil() = default;

void LineRendererUtil::Describe(TypeBuilder<LineRendererUtil>& b) {
  b.Field("_lineRenderer", &LineRendererUtil::_lineRenderer)
      .Field("multi", &LineRendererUtil::multi)
      .Field("nodeCount", &LineRendererUtil::nodeCount)
      .Field("openMarchingAnts", &LineRendererUtil::openMarchingAnts)
      .Field("density", &LineRendererUtil::density)
      .Field("delay", &LineRendererUtil::delay)
      .Field("moveSpeed", &LineRendererUtil::moveSpeed);
}

void LineRendererUtil::Awake() {
  _mainTexProperty = Shader::PropertyToID("_MainTex");
  if (SystemExtend::IsNull(_lineRenderer)) _lineRenderer = GetComponent<LineRenderer>();
  if (SystemExtend::IsNull(_lineRenderer)) {
    Debug::LogError("LineRendererUtil: no line renderer on the object", this);
    return;
  }
  // A curve of n segments needs n + 1 points; a negative nodeCount counts as 0, leaving one point.
  _lineRenderer->SetPositionCount(std::max(nodeCount, 0) + 1);
  if (openMarchingAnts) {
    _material = _lineRenderer->material();
    _tiling = {20, 1};
    _offset = {0, 0};
    if (!SystemExtend::IsNull(_material)) {
      _material->SetTextureScale(_mainTexProperty, _tiling);
      _material->SetTextureOffset(_mainTexProperty, _offset);
    }
  }
}

// The position is copied once, so later movement of `trans` does not move the start. All points
// collapse onto it until Update draws the curve.
void LineRendererUtil::SetStartTarget(const std::shared_ptr<Transform>& trans) {
  if (SystemExtend::IsNull(trans) || SystemExtend::IsNull(_lineRenderer)) return;
  startPos = trans->position();
  for (int i = 0; i < _lineRenderer->positionCount(); ++i) _lineRenderer->SetPosition(i, startPos);
}

// The component's own state is reset before the renderer check, so that part works without a
// renderer. SetStartTarget does not switch the component or the line back on.
void LineRendererUtil::Clear() {
  _targetTrans.reset();
  startPos = endPos = centerPos = Vector3(0);
  SetEnabled(false);
  if (SystemExtend::IsNull(_lineRenderer)) return;
  _lineRenderer->SetEnabled(false);
  for (int i = 0; i < _lineRenderer->positionCount(); ++i) _lineRenderer->SetPosition(i, Vector3(0));
}

float LineRendererUtil::CalculateTotalLen() const {
  if (SystemExtend::IsNull(_lineRenderer)) return 0;
  const auto& p = _lineRenderer->GetPositions();
  float len = 0;
  for (size_t i = 1; i < p.size(); ++i) len += glm::distance(p[i - 1], p[i]);
  return len;
}

Vector3 LineRendererUtil::Bezier(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, t); }

Vector3 LineRendererUtil::Bezier(Vector3 a, Vector3 b, Vector3 c, float t) {
  // For values 0, 4, 0 at t = 0.5 both inner blends give 2, so the result is 2: the curve bends
  // toward the middle point without reaching it.
  return LerpUnclamped(LerpUnclamped(a, b, t), LerpUnclamped(b, c, t), t);
}

Vector3 LineRendererUtil::Bezier(Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) {
  return LerpUnclamped(Bezier(a, b, c, t), Bezier(b, c, d, t), t);
}

void LineRendererUtil::Update() {
  if (SystemExtend::IsNull(_targetTrans) || SystemExtend::IsNull(_lineRenderer)) return;
  endPos = _targetTrans->position();
  // Scales the midpoint about the world origin: y from 0 to 4 has midpoint 2, and a y factor of 1
  // in `multi` moves it to 4, while a zero `multi` keeps the line straight.
  centerPos = (startPos + endPos) / 2.0f * (multi + Vector3(1));
  if (nodeCount <= 0) {
    // One sample: the start (t = 0), with no 0 / 0.
    _lineRenderer->SetPositionCount(1);
    _lineRenderer->SetPosition(0, startPos);
  } else {
    if (_lineRenderer->positionCount() != nodeCount + 1) _lineRenderer->SetPositionCount(nodeCount + 1);
    // With nodeCount 4, t runs through 0, 0.25, 0.5, 0.75 and 1: five points, both ends included.
    for (int i = 0; i <= nodeCount; ++i)
      _lineRenderer->SetPosition(i, Bezier(startPos, centerPos, endPos, static_cast<float>(i) / nodeCount));
  }
  if (!openMarchingAnts) return;
  _lineLen = CalculateTotalLen();
  // Length 10 with density 2 gives a scale of 20, so the pattern keeps its size as the line
  // stretches.
  _tiling = {_lineLen * density, 1};
  _timeNum += Time::deltaTime();
  if (_timeNum >= delay) {
    // The remainder is dropped: with delay 0.1 and frames of 0.04 the sum reaches 0.12 on the
    // third frame, the offset moves once and counting restarts from 0.
    _timeNum = 0;
    _offset.x += moveSpeed;
  }
  if (!SystemExtend::IsNull(_material)) {
    _material->SetTextureScale(_mainTexProperty, _tiling);
    _material->SetTextureOffset(_mainTexProperty, _offset);
  }
}

}  // namespace Quor
