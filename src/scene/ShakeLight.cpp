#include "scene/ShakeLight.h"

#include <algorithm>
#include <cmath>

#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Renderers.h"
#include "platform/Transform.h"
#include "platform/Tween.h"

using namespace platform;

ShakeLight::~ShakeLight() = default;

void ShakeLight::Describe(TypeBuilder<ShakeLight>& b) {
  b.Field("m_ShakeInternal", &ShakeLight::m_ShakeInternal)
      .Field("beishu", &ShakeLight::beishu)
      .Field("m_noiseRange", &ShakeLight::m_noiseRange)
      .Field("m_MaxLineCount", &ShakeLight::m_MaxLineCount)
      .Field("m_MaxnoiseRange", &ShakeLight::m_MaxnoiseRange)
      .Field("realmax_witdh", &ShakeLight::realmax_witdh)
      .Field("m_linePointcount", &ShakeLight::m_linePointcount)
      .Field("m_pointDis", &ShakeLight::m_pointDis)
      .Field("m_targetts", &ShakeLight::m_targetts)
      .Field("m_linerender", &ShakeLight::m_linerender);
}

void ShakeLight::Start() {
  m_linerender = GetComponent<LineRenderer>();
  if (!IsNull(m_linerender)) m_linerender->useWorldSpace = true;
}

void ShakeLight::OnEnable() {
  if (IsNull(m_linerender)) m_linerender = GetComponent<LineRenderer>();
  if (IsNull(m_linerender)) return;
  m_linerender->useWorldSpace = true;
  m_linerender->startWidth = 0;
  m_linerender->endWidth = 0;
}

void ShakeLight::OnDisable() {
  if (!IsNull(m_linerender)) Tweens::Kill(m_linerender, false);
  // Only a target under this effect (its pooled end point) is ours to reset;
  // an outside target would be yanked to its parent's origin.
  auto own = transform();
  if (!IsNull(m_targetts) && own && m_targetts.get() != own.get() && m_targetts->IsChildOf(*own))
    m_targetts->SetLocalPosition(Vector3(0));
}

void ShakeLight::StartLight(std::shared_ptr<Transform> targetts) {
  m_targetts = std::move(targetts);
  loggedNoTarget_ = false;
  m_isLighting = true;
  m_shakeframeCount = 0;
}

void ShakeLight::Show(float /*max_width*/, float duration) {
  if (IsNull(m_linerender)) m_linerender = GetComponent<LineRenderer>();
  if (IsNull(m_linerender)) {
    Debug::LogError("ShakeLight.Show: no line renderer", this);
    return;
  }
  auto line = m_linerender;
  Tweens::Kill(line, true);
  line->startWidth = 0;
  line->endWidth = 0;
  const float d = duration / 6;
  const float w = realmax_witdh;
  auto start = [](LineRenderer& l) { return l.startWidth; };
  auto setStart = [](LineRenderer& l, float v) { l.startWidth = v; };
  auto end = [](LineRenderer& l) { return l.endWidth; };
  auto setEnd = [](LineRenderer& l, float v) { l.endWidth = v; };
  Tweens::Member(line, start, setStart, w, d)->SetEase(Ease::OutExpo);
  Tweens::Member(line, start, setStart, 0.0f, 2 * d)->SetDelay(2 * d);
  Tweens::Member(line, end, setEnd, w, d)->SetEase(Ease::OutExpo).SetDelay(d);
  Tweens::Member(line, end, setEnd, 0.0f, 2 * d)->SetDelay(3 * d);
  m_isLighting = true;
  m_shakeframeCount = 0;
}

int ShakeLight::MaxLineCount() {
  if (m_MaxLineCount >= 1) return m_MaxLineCount;
  if (!warnedLineCount_) {
    warnedLineCount_ = true;
    Debug::LogWarning("ShakeLight: m_MaxLineCount " + std::to_string(m_MaxLineCount) + " is below 1, 1 is used", this);
  }
  return 1;
}

void ShakeLight::Update() {
  if (m_shakeframeCount > 0) {
    --m_shakeframeCount;
    return;
  }
  if (!m_isLighting) return;
  m_shakeframeCount = m_ShakeInternal;
  Redraw();
}

void ShakeLight::Redraw() {
  if (IsNull(m_linerender)) return;
  if (IsNull(m_targetts)) {
    if (!loggedNoTarget_) {
      loggedNoTarget_ = true;
      Debug::LogError("ShakeLight: the target is missing, the bolt is not redrawn", this);
    }
    return;
  }
  const int maxCount = MaxLineCount();
  const Vector3 from = transform()->position();
  const Vector3 to = m_targetts->position();
  const float length = glm::distance(from, to);
  const double ratio = m_pointDis > 0 ? std::ceil(static_cast<double>(length) / m_pointDis) : 0.0;
  const int n = ratio >= maxCount ? maxCount : static_cast<int>(ratio);
  m_linePointcount = std::min(maxCount, n);
  if (n >= maxCount) m_pointDis = length / static_cast<float>(maxCount);

  m_linerender->SetPositionCount(m_linePointcount + 1);
  const Vector3 u = EngineMath::Normalize(to - from);
  const float sign = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
  const int half = maxCount / 2;
  const float limit = static_cast<float>(m_MaxnoiseRange);
  for (int i = 0; i < m_linePointcount; ++i) {
    const int g = static_cast<float>(i) < static_cast<float>(half) ? i + 1 : maxCount - i;
    float a = sign * length * m_noiseRange * (static_cast<float>(g) / static_cast<float>(maxCount) * beishu + 1);
    a = std::clamp(a, -std::abs(limit), std::abs(limit));
    const float rx = Random::Range(0.0f, a);
    const float ry = Random::Range(0.0f, a);
    const float rz = Random::Range(0.0f, a);
    m_linerender->SetPosition(i, from + u * m_pointDis * static_cast<float>(i) + Vector3(rx, ry, rz));
  }
  m_linerender->SetPosition(m_linePointcount, to);
}
