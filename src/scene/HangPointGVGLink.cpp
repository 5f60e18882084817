/*
 * Registers a link's `st`, `ed` and `path`; Awake looks up a path component only when none was
 * assigned.
 */
#include "scene/HangPointGVGLink.h"

#include "platform/BezierPath.h"
#include "platform/GameObject.h"

void HangPointGVGLink::Describe(platform::TypeBuilder<HangPointGVGLink>& b) {
  b.Field("st", &HangPointGVGLink::st).Field("ed", &HangPointGVGLink::ed).Field("path", &HangPointGVGLink::path);
}

void HangPointGVGLink::Awake() {
  if (!path) path = GetComponent<platform::BezierPathComponent>();
}
