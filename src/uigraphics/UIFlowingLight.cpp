#include "uigraphics/UIFlowingLight.h"

#include "platform/Time.h"

using namespace platform;

void UIFlowingLight::Describe(TypeBuilder<UIFlowingLight>& b) {
  b.Field("borderSize", &UIFlowingLight::borderSize).Field("speed", &UIFlowingLight::speed);
}

void UIFlowingLight::Scroll(float gameDelta) {
  Rect uv = uvRect();
  uv.x -= gameDelta * speed;
  if (uv.x < -1) uv.x += 1;
  SetUVRect(uv);
}

void UIFlowingLight::Update() { Scroll(Time::deltaTime()); }

void UIFlowingLight::OnPopulateMesh(VertexHelper& vh) {
  vh.Clear();
  if (IsNull(texture())) return;
  const Rect r = GetPixelAdjustedRect();
  const float xMin = r.xMin(), yMin = r.yMin(), xMax = r.xMax(), yMax = r.yMax();
  const float b = borderSize;
  const float U = uvRect().x, W = uvRect().width;
  const float a = xMax - b, c = yMax - b, m = a + c;
  // A border with no length has nothing to run along: the u values stay at
  // the start instead of dividing by zero.
  const float half = m != 0 ? 1 / (2 * m) : 0.f;
  const float uA = W * (U + (a + m) * half), uB = W * U, uC = W * (U + a * half), uD = W * (U + 0.5f),
              uE = W * (U + 1);
  const Color32 col = ToColor32(color());
  auto add = [&](float x, float y, float u, float v) { vh.AddVert({x, y, 0}, col, {u, v, 0, 0}); };
  add(xMin, yMin, uA, 1);
  add(xMin, yMax, uB, 1);
  add(xMax, yMax, uC, 1);
  add(xMax, yMin, uD, 1);
  add(xMin + b, yMin + b, uA, 0);
  add(xMin + b, yMax - b, uB, 0);
  add(xMax - b, yMax - b, uC, 0);
  add(xMax - b, yMin + b, uD, 0);
  add(xMin + b, yMax - b, uE, 0);
  add(xMin, yMax, uE, 1);
  static const int kTriangles[8][3] = {{5, 1, 2}, {2, 6, 5}, {6, 2, 3}, {3, 7, 6},
                                       {7, 3, 0}, {0, 4, 7}, {4, 0, 9}, {9, 8, 4}};
  for (const auto& t : kTriangles) vh.AddTriangle(t[0], t[1], t[2]);
}
