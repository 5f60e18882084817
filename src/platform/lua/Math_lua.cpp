// The engine value types as typed userdata with fields and operators.
#include <cstdio>
#include <string>

#include "platform/Math.h"
#include "platform/lua/LuaBind.h"

namespace {

using platform::Bounds;
using platform::Color;
using platform::Quaternion;
using platform::Ray;
using platform::Rect;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;

std::string Fmt(std::initializer_list<float> v) {
  std::string s = "(";
  char buf[32];
  bool first = true;
  for (float f : v) {
    std::snprintf(buf, sizeof buf, first ? "%.2f" : ", %.2f", static_cast<double>(f));
    s += buf;
    first = false;
  }
  return s + ")";
}

// Members every vector type shares.
template <class V, class B>
void VectorOps(B& b) {
  b.Property("magnitude", [](const V& v) { return glm::length(v); })
      .Property("sqrMagnitude", [](const V& v) { return glm::dot(v, v); })
      .Property("normalized", [](const V& v) { return glm::length(v) > 1e-5f ? glm::normalize(v) : V(0); })
      .Static("Dot", [](const V& a, const V& c) { return glm::dot(a, c); })
      .Static("Distance", [](const V& a, const V& c) { return glm::distance(a, c); })
      .Static("Lerp", [](const V& a, const V& c, float t) { return glm::mix(a, c, glm::clamp(t, 0.f, 1.f)); })
      .StaticProperty("zero", [] { return V(0); })
      .StaticProperty("one", [] { return V(1); })
      .Meta("__add", [](const V& a, const V& c) { return a + c; })
      .Meta("__sub", [](const V& a, const V& c) { return a - c; })
      .Meta("__mul", [](const V& a, float f) { return a * f; })
      .Meta("__mul", [](float f, const V& a) { return a * f; })
      .Meta("__div", [](const V& a, float f) { return a / f; })
      .Meta("__unm", [](const V& a) { return -a; })
      .Meta("__eq", [](const V& a, const V& c) { return a == c; });
}

}  // namespace

QUOR_LUA_BINDING(EngineMath) {
  auto v2 = Value<Vector2>("Engine.Vector2");
  v2.Factory([](float x, float y) { return Vector2(x, y); }, Defaults(0.f, 0.f))
      .Field("x", &Vector2::x)
      .Field("y", &Vector2::y)
      .Meta("__tostring", [](const Vector2& v) { return Fmt({v.x, v.y}); });
  VectorOps<Vector2>(v2);

  auto v3 = Value<Vector3>("Engine.Vector3");
  v3.Factory([](float x, float y, float z) { return Vector3(x, y, z); }, Defaults(0.f, 0.f, 0.f))
      .Field("x", &Vector3::x)
      .Field("y", &Vector3::y)
      .Field("z", &Vector3::z)
      .Static("Cross", [](const Vector3& a, const Vector3& b) { return glm::cross(a, b); })
      .StaticProperty("up", [] { return Vector3(0, 1, 0); })
      .StaticProperty("down", [] { return Vector3(0, -1, 0); })
      .StaticProperty("left", [] { return Vector3(-1, 0, 0); })
      .StaticProperty("right", [] { return Vector3(1, 0, 0); })
      .StaticProperty("forward", [] { return Vector3(0, 0, 1); })
      .StaticProperty("back", [] { return Vector3(0, 0, -1); })
      .Meta("__tostring", [](const Vector3& v) { return Fmt({v.x, v.y, v.z}); });
  VectorOps<Vector3>(v3);

  auto v4 = Value<Vector4>("Engine.Vector4");
  v4.Factory([](float x, float y, float z, float w) { return Vector4(x, y, z, w); },
             Defaults(0.f, 0.f, 0.f, 0.f))
      .Field("x", &Vector4::x)
      .Field("y", &Vector4::y)
      .Field("z", &Vector4::z)
      .Field("w", &Vector4::w)
      .Meta("__tostring", [](const Vector4& v) { return Fmt({v.x, v.y, v.z, v.w}); });
  VectorOps<Vector4>(v4);

  Value<Quaternion>("Engine.Quaternion")
      .Factory([](float x, float y, float z, float w) { return Quaternion(w, x, y, z); },
               Defaults(0.f, 0.f, 0.f, 1.f))
      .Field("x", &Quaternion::x)
      .Field("y", &Quaternion::y)
      .Field("z", &Quaternion::z)
      .Field("w", &Quaternion::w)
      .StaticProperty("identity", [] { return Quaternion(1, 0, 0, 0); })
      .Static("Dot", [](const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); })
      .Meta("__mul", [](const Quaternion& a, const Quaternion& b) { return a * b; })
      .Meta("__mul", [](const Quaternion& q, const Vector3& v) { return q * v; })
      .Meta("__eq", [](const Quaternion& a, const Quaternion& b) { return a == b; })
      .Meta("__tostring", [](const Quaternion& q) { return Fmt({q.x, q.y, q.z, q.w}); });

  Value<Color>("Engine.Color")
      .Factory([](float r, float g, float b, float a) { return Color{r, g, b, a}; },
               Defaults(0.f, 0.f, 0.f, 1.f))
      .Field("r", &Color::r)
      .Field("g", &Color::g)
      .Field("b", &Color::b)
      .Field("a", &Color::a)
      .StaticProperty("white", [] { return Color{1, 1, 1, 1}; })
      .StaticProperty("black", [] { return Color{0, 0, 0, 1}; })
      .StaticProperty("red", [] { return Color{1, 0, 0, 1}; })
      .StaticProperty("green", [] { return Color{0, 1, 0, 1}; })
      .StaticProperty("blue", [] { return Color{0, 0, 1, 1}; })
      .StaticProperty("clear", [] { return Color{0, 0, 0, 0}; })
      .Meta("__add", [](const Color& a, const Color& b) { return Color{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; })
      .Meta("__mul", [](const Color& a, float f) { return Color{a.r * f, a.g * f, a.b * f, a.a * f}; })
      .Meta("__eq", [](const Color& a, const Color& b) { return a == b; })
      .Meta("__tostring", [](const Color& c) { return "RGBA" + Fmt({c.r, c.g, c.b, c.a}); });

  Value<platform::RectInt>("Engine.RectInt")
      .Factory([](int x, int y, int w, int h) { return platform::RectInt{x, y, w, h}; }, Defaults(0, 0, 0, 0))
      .Field("x", &platform::RectInt::x)
      .Field("y", &platform::RectInt::y)
      .Field("width", &platform::RectInt::width)
      .Field("height", &platform::RectInt::height);
  Value<Rect>("Engine.Rect")
      .Factory([](float x, float y, float w, float h) { return Rect{x, y, w, h}; }, Defaults(0.f, 0.f, 0.f, 0.f))
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height)
      .Property("xMin", &Rect::xMin)
      .Property("yMin", &Rect::yMin)
      .Property("xMax", &Rect::xMax)
      .Property("yMax", &Rect::yMax)
      .Property("center", &Rect::center)
      .Property("size", &Rect::size)
      .Method("Contains", &Rect::Contains)
      .Meta("__eq", [](const Rect& a, const Rect& b) { return a == b; });

  Value<Bounds>("Engine.Bounds")
      .Factory([](const Vector3& c, const Vector3& size) { return Bounds{c, size * 0.5f}; })
      .Field("center", &Bounds::center)
      .Field("extents", &Bounds::extents)
      .Property("min", &Bounds::min)
      .Property("max", &Bounds::max)
      .Property("size", &Bounds::size)
      .Method("SetMinMax", &Bounds::SetMinMax)
      .Method("Encapsulate", [](Bounds& b, const Vector3& p) { b.Encapsulate(p); })
      .Method("Encapsulate", [](Bounds& b, const Bounds& o) { b.Encapsulate(o); })
      .Meta("__eq", [](const Bounds& a, const Bounds& b) { return a == b; });

  Value<Ray>("Engine.Ray")
      .Factory([](const Vector3& o, const Vector3& d) { return Ray{o, glm::length(d) > 0 ? glm::normalize(d) : d}; })
      .Field("origin", &Ray::origin)
      .Field("direction", &Ray::direction)
      .Method("GetPoint", &Ray::GetPoint);
}
