#pragma once
// The engine's mouse messages to 2D colliders. Once per frame, after the
// behaviours' updates (where the UI takes the pointer first), the primary
// pointer of the raw input is cast through the main camera; the nearest 2D
// collider it meets is the one under the mouse. Its object's components get
// "OnMouseEnter", "OnMouseOver" and "OnMouseExit" as the pointer comes and
// goes, "OnMouseDown" on a press over it, then "OnMouseDrag" while held and
// "OnMouseUp" on release (the pressed object), plus "OnMouseUpAsButton"
// when released over the same collider. Nothing is sent without a main
// camera; a destroyed collider gets nothing.

#include <memory>

namespace platform {

class Collider2D;

class MouseEvents {
 public:
  // Puts the per-frame step on the current runtime once (every 2D collider
  // calls it on creation); a new runtime gets its own.
  static void EnsureInstalled();
  // The collider under the pointer as of the last step, or null.
  static std::shared_ptr<Collider2D> Hovered();
};

}  // namespace platform
