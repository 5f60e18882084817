/*
 * Copies the drawn line into the edge collider's points, and clears or toggles the two together.
 * `points` is the shared buffer: ResetPoint and SetEdgeColliderPoints empty it before handing it
 * to the collider. Each of the three components may be missing, in which case its step is skipped.
 */
#include "scene/LineFenceRange.h"

#include "core/utils/SystemExtend.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Renderers.h"

using namespace platform;

LineFenceRange::~LineFenceRange() = default;

void LineFenceRange::Describe(TypeBuilder<LineFenceRange>& b) {
  b.Field("spriteRenderer", &LineFenceRange::spriteRenderer)
      .Field("lineRenderer", &LineFenceRange::lineRenderer)
      .Field("edgeCollider2D", &LineFenceRange::edgeCollider2D);
}

void LineFenceRange::ResetPoint() {
  points.clear();
  if (!SystemExtend::IsNull(edgeCollider2D)) edgeCollider2D->SetPoints(points);
  if (!SystemExtend::IsNull(lineRenderer)) lineRenderer->SetPositionCount(0);
}

// Switches whole game objects, not just the components, so whatever else sits on them follows.
void LineFenceRange::SetObjActive(bool active) {
  if (!SystemExtend::IsNull(spriteRenderer)) spriteRenderer->gameObject()->SetActive(active);
  if (!SystemExtend::IsNull(lineRenderer)) lineRenderer->gameObject()->SetActive(active);
  if (!SystemExtend::IsNull(edgeCollider2D)) edgeCollider2D->gameObject()->SetActive(active);
}

void LineFenceRange::SetEdgeColliderPoints() {
  // Returns before the clear, so without a line the last points and the collider stay as they
  // were.
  if (SystemExtend::IsNull(lineRenderer)) return;
  points.clear();
  // Drops z: (1, 2, 5) becomes (1, 2).
  for (const auto& p : lineRenderer->GetPositions()) points.emplace_back(p.x, p.y);
  if (!SystemExtend::IsNull(edgeCollider2D)) edgeCollider2D->SetPoints(points);
}
