#pragma once
// Mesh builders for UI lines: straight quads between points, and chains of
// cubic Bezier curves through them (controls from the midpoints, pulled
// toward each point), each curve cut into a number of quads.

#include <array>
#include <vector>

#include "platform/Math.h"
#include "platform/ui/VertexHelper.h"

namespace XLine {

class VertexHelperEx {
 public:
  static constexpr float InterpolationV2 = 0.6f;
  static constexpr float Interpolation = 0.5f;

  class Bezier {
   public:
    Bezier() = default;
    Bezier(platform::Vector2 p0, platform::Vector2 p1, platform::Vector2 p2, platform::Vector2 p3)
        : _point0(p0), _point1(p1), _point2(p2), _point3(p3) {}
    // x0, y0, … x3, y3; fewer than 8 values throw std::invalid_argument.
    explicit Bezier(const std::vector<float>& v);

    float X(float t) const;
    float Y(float t) const;
    float SpeedX(float t) const;
    float SpeedY(float t) const;
    float SpeedXY(float t) const;

    platform::Vector2 _point0{0}, _point1{0}, _point2{0}, _point3{0};
  };

  // Scratch lists shared by every call on a thread.
  static std::vector<Bezier>& Beziers();
  static std::vector<platform::Vector2>& MidPoints();
  static std::vector<platform::Vector2>& CtrlPoints();

  // Unit vector from v toward pos; zero when they are 1e-5 or less apart.
  static platform::Vector2 Direction(platform::Vector2 v, platform::Vector2 pos);
  // (−y, x), or (y, −x) when dir < 0.
  static platform::Vector2 Rotate90(platform::Vector2 v, int dir = 1);
  static platform::Vector2 Copy(platform::Vector2 v) { return v; }
  // Four default vertices at the corners, uv0 (0,0), (0,1), (1,0), (1,1).
  static std::array<platform::UIVertex, 4> UIVertexQuad(platform::Color32 colour,
                                                        const std::array<platform::Vector2, 4>& corners);

  static void DrawLine(platform::VertexHelper& mesh, platform::Vector2 start, platform::Vector2 end, float width,
                       platform::Color32 colour);
  static void DrawLines(platform::VertexHelper& mesh, const std::vector<platform::Vector2>& points, float width,
                        platform::Color32 colour);
  // Fills Beziers (and the midpoints and controls) for the points.
  static void ConvertBeziers(const std::vector<platform::Vector2>& points);
  // `segment` quads along the curve; none when segment <= 0.
  static void DrawBezier(platform::VertexHelper& mesh, const Bezier& curve, int segment, float width,
                         platform::Color32 colour);
  static void DrawBeziers(platform::VertexHelper& mesh, const std::vector<platform::Vector2>& points, int segment,
                          float width, platform::Color32 colour);
};

}  // namespace XLine
