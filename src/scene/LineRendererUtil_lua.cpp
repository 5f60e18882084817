#include "platform/Collider2D.h"
#include "platform/Material.h"
#include "platform/Renderers.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"
#include "scene/LineFenceRange.h"
#include "scene/LineRendererUtil.h"

QUOR_LUA_BINDING(LineRendererUtil) {
  using namespace platform;
  using platform::lua::Class;
  using platform::lua::Defaults;
  using U = Quor::LineRendererUtil;
  Class<U>("Quor.LineRendererUtil")
      .Field("startPos", &U::startPos)
      .Field("endPos", &U::endPos)
      .Field("centerPos", &U::centerPos)
      .Field("multi", &U::multi)
      .Field("nodeCount", &U::nodeCount)
      .Field("openMarchingAnts", &U::openMarchingAnts)
      .Field("density", &U::density)
      .Field("delay", &U::delay)
      .Field("moveSpeed", &U::moveSpeed)
      .Method("SetStartTarget", &U::SetStartTarget)
      .Method("SetFollowTarget", &U::SetFollowTarget)
      .Method("Clear", &U::Clear)
      .Method("GetLineRenderer", &U::GetLineRenderer)
      .Method("CalculateTotalLen", &U::CalculateTotalLen)
      .Method("Bezier", [](const U&, Vector3 a, Vector3 b, float t) { return U::Bezier(a, b, t); })
      .Method("Bezier", [](const U&, Vector3 a, Vector3 b, Vector3 c, float t) { return U::Bezier(a, b, c, t); })
      .Method("Bezier",
              [](const U&, Vector3 a, Vector3 b, Vector3 c, Vector3 d, float t) { return U::Bezier(a, b, c, d, t); });
  Class<LineFenceRange>("LineFenceRange")
      .Field("spriteRenderer", &LineFenceRange::spriteRenderer)
      .Field("lineRenderer", &LineFenceRange::lineRenderer)
      .Field("edgeCollider2D", &LineFenceRange::edgeCollider2D)
      .Field("points", &LineFenceRange::points)
      .Method("ResetPoint", &LineFenceRange::ResetPoint)
      .Method("SetObjActive", &LineFenceRange::SetObjActive, Defaults(false))
      .Method("SetEdgeColliderPoints", &LineFenceRange::SetEdgeColliderPoints);
}
