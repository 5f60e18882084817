#pragma once
// Registration lists of the physics worlds. A list may be walked while a
// callback of the walk registers or unregisters: a removal during a walk
// leaves a hole (null) that is closed once the walk ends.

#include <algorithm>
#include <vector>

namespace platform::walked {

template <class T>
void CloseHoles(std::vector<T*>& v) {
  v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
}

template <class T>
void Remove(std::vector<T*>& v, T* item, bool walking, bool& holes) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it == v.end()) return;
  if (walking) {
    *it = nullptr;
    holes = true;
  } else {
    v.erase(it);
  }
}

// Applies every body's pending move; a move may unregister bodies.
template <class Body>
void ApplyPendingMoves(std::vector<Body*>& bodies, int& walking, bool& holes) {
  ++walking;
  const size_t n = bodies.size();
  for (size_t i = 0; i < n; ++i) {
    Body* b = bodies[i];
    if (b != nullptr && b->PendingMove()) b->ApplyPendingMove();
  }
  if (--walking == 0 && holes) {
    CloseHoles(bodies);
    holes = false;
  }
}

}  // namespace platform::walked
