#include "uigraphics/VertexHelperEx.h"

#include <cmath>
#include <stdexcept>

namespace XLine {

using platform::Color32;
using platform::UIVertex;
using platform::Vector2;
using platform::VertexHelper;

namespace {
constexpr float kEpsilon = 1e-5f;

Vector2 Normalized(Vector2 v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  return len > kEpsilon ? v / len : Vector2{0};
}

// Cross-sections of the curve being drawn, reused between calls.
std::vector<Vector2>& Lefts() {
  thread_local std::vector<Vector2> v;
  return v;
}
std::vector<Vector2>& Rights() {
  thread_local std::vector<Vector2> v;
  return v;
}
}  // namespace

VertexHelperEx::Bezier::Bezier(const std::vector<float>& v) {
  if (v.size() < 8) throw std::invalid_argument("参数数量错误，需要8个参数（4个Vector2）");
  _point0 = {v[0], v[1]};
  _point1 = {v[2], v[3]};
  _point2 = {v[4], v[5]};
  _point3 = {v[6], v[7]};
}

namespace {
float Curve(float p0, float p1, float p2, float p3, float t) {
  float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}
float Slope(float p0, float p1, float p2, float p3, float t) {
  float u = 1 - t;
  return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}
}  // namespace

float VertexHelperEx::Bezier::X(float t) const { return Curve(_point0.x, _point1.x, _point2.x, _point3.x, t); }
float VertexHelperEx::Bezier::Y(float t) const { return Curve(_point0.y, _point1.y, _point2.y, _point3.y, t); }
float VertexHelperEx::Bezier::SpeedX(float t) const { return Slope(_point0.x, _point1.x, _point2.x, _point3.x, t); }
float VertexHelperEx::Bezier::SpeedY(float t) const { return Slope(_point0.y, _point1.y, _point2.y, _point3.y, t); }
float VertexHelperEx::Bezier::SpeedXY(float t) const {
  float x = SpeedX(t), y = SpeedY(t);
  return std::sqrt(x * x + y * y);
}

std::vector<VertexHelperEx::Bezier>& VertexHelperEx::Beziers() {
  thread_local std::vector<Bezier> v;
  return v;
}
std::vector<Vector2>& VertexHelperEx::MidPoints() {
  thread_local std::vector<Vector2> v;
  return v;
}
std::vector<Vector2>& VertexHelperEx::CtrlPoints() {
  thread_local std::vector<Vector2> v;
  return v;
}

Vector2 VertexHelperEx::Direction(Vector2 v, Vector2 pos) { return Normalized(pos - v); }

Vector2 VertexHelperEx::Rotate90(Vector2 v, int dir) { return dir < 0 ? Vector2{v.y, -v.x} : Vector2{-v.y, v.x}; }

std::array<UIVertex, 4> VertexHelperEx::UIVertexQuad(Color32 colour, const std::array<Vector2, 4>& corners) {
  static const platform::Vector4 kUv[4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}};
  std::array<UIVertex, 4> q;
  for (int i = 0; i < 4; ++i) {
    q[i] = UIVertex::simpleVert();
    q[i].position = {corners[i].x, corners[i].y, 0};
    q[i].color = colour;
    q[i].uv0 = kUv[i];
  }
  return q;
}

void VertexHelperEx::DrawLine(VertexHelper& mesh, Vector2 start, Vector2 end, float width, Color32 colour) {
  Vector2 d = Direction(end, start);
  Vector2 n = (width / 2) * Vector2{-d.y, d.x};
  mesh.AddUIVertexQuad(UIVertexQuad(colour, {start + n, end + n, end - n, start - n}));
}

void VertexHelperEx::DrawLines(VertexHelper& mesh, const std::vector<Vector2>& points, float width, Color32 colour) {
  for (size_t i = 1; i < points.size(); ++i) DrawLine(mesh, points[i - 1], points[i], width, colour);
}

void VertexHelperEx::ConvertBeziers(const std::vector<Vector2>& p) {
  auto& beziers = Beziers();
  auto& mids = MidPoints();
  auto& ctrls = CtrlPoints();
  beziers.clear();
  mids.clear();
  ctrls.clear();
  const size_t n = p.size();
  if (n == 0) return;
  for (size_t i = 0; i + 1 < n; ++i) mids.push_back(p[i] + (p[i + 1] - p[i]) * 0.5f);
  ctrls.push_back(p[0]);
  for (size_t i = 0; i + 2 < n; ++i) {
    Vector2 mm = mids[i] + (mids[i + 1] - mids[i]) * 0.5f;
    Vector2 off = p[i + 1] - mm;
    Vector2 a = mids[i] + off;
    Vector2 b = mids[i + 1] + off;
    a = p[i + 1] + (a - p[i + 1]) * InterpolationV2;
    b = p[i + 1] + (b - p[i + 1]) * InterpolationV2;
    ctrls.push_back(a);
    ctrls.push_back(b);
  }
  ctrls.push_back(p[n - 1]);
  for (size_t j = 1; j < n; ++j) beziers.emplace_back(p[j - 1], ctrls[2 * j - 2], ctrls[2 * j - 1], p[j]);
}

void VertexHelperEx::DrawBezier(VertexHelper& mesh, const Bezier& curve, int segment, float width, Color32 colour) {
  if (segment <= 0) return;
  auto& lefts = Lefts();
  auto& rights = Rights();
  lefts.clear();
  rights.clear();
  const float h = width / 2;
  for (int k = 0; k <= segment; ++k) {
    float t = static_cast<float>(k) / static_cast<float>(segment);
    Vector2 b{curve.X(t), curve.Y(t)};
    Vector2 d = Normalized({curve.SpeedX(t), curve.SpeedY(t)});
    lefts.push_back(b + h * Vector2{-d.y, d.x});
    rights.push_back(b + h * Vector2{d.y, -d.x});
  }
  // Colour and uv are the same for every quad: only the corners change.
  std::array<UIVertex, 4> quad = UIVertexQuad(colour, {Vector2{0}, Vector2{0}, Vector2{0}, Vector2{0}});
  for (int k = 0; k < segment; ++k) {
    quad[0].position = {lefts[k].x, lefts[k].y, 0};
    quad[1].position = {lefts[k + 1].x, lefts[k + 1].y, 0};
    quad[2].position = {rights[k + 1].x, rights[k + 1].y, 0};
    quad[3].position = {rights[k].x, rights[k].y, 0};
    mesh.AddUIVertexQuad(quad);
  }
}

void VertexHelperEx::DrawBeziers(VertexHelper& mesh, const std::vector<Vector2>& points, int segment, float width,
                                 Color32 colour) {
  ConvertBeziers(points);
  for (const Bezier& b : Beziers()) DrawBezier(mesh, b, segment, width, colour);
}

}  // namespace XLine
