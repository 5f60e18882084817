/*
 * Registers the map's parts and switches its clouds as a group, using `_activeCloud` as the memory
 * of the last state.
 */
#include "scene/HangPointMap.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

void HangPointMap::Describe(platform::TypeBuilder<HangPointMap>& b) {
  b.Field("high", &HangPointMap::high)
      .Field("clouds", &HangPointMap::clouds)
      .Field("battle_points", &HangPointMap::battle_points)
      .Field("spawn_points", &HangPointMap::spawn_points)
      .Field("cam_node", &HangPointMap::cam_node)
      .Field("_activeCloud", &HangPointMap::_activeCloud);
}

void HangPointMap::SetActiveCloud(bool value) {
  // Because `_activeCloud` starts true, a first call with true leaves the clouds as they are.
  if (value == _activeCloud) return;
  _activeCloud = value;
  for (const auto& c : clouds)
    if (!platform::IsNull(c)) c->SetActive(value);
}
