#pragma once
// Base of every drawable UI element. Holds colour and the raycast flag, and
// keeps the quad it last built so tests can read the mesh.

#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class Camera;
class Canvas;
class RectTransform;

// Any component of an object may refuse hits at a point.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

struct UIVertex {
  Vector3 position{0};
  Color32 color{255, 255, 255, 255};
  Vector4 uv0{0};
};

class Graphic : public Behaviour {
  QUOR_OBJECT(platform::Graphic, "Engine.UI.Graphic", Behaviour)
 public:
  static void Describe(TypeBuilder<Graphic>& b);

  Color color() const { return color_; }
  void SetColor(Color c);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  std::shared_ptr<RectTransform> rectTransform() const;
  std::shared_ptr<Canvas> canvas() const;
  // Active in the hierarchy and enabled.
  bool IsActive() const { return isActiveAndEnabled(); }

  void SetVerticesDirty();
  void SetMaterialDirty();
  void SetLayoutDirty();
  void SetAllDirty();
  bool VerticesDirty() const { return verticesDirty_; }

  // Builds the mesh now when something marked it dirty.
  void Rebuild();
  // Test view: the last mesh, and how often it was built.
  const std::vector<UIVertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }
  int RebuildCount() const { return rebuilds_; }

  // Whether the graphic takes a pointer at this screen point, ignoring
  // canvas-level blocking (raycasters, groups).
  bool HitTest(Vector2 screenPoint) const;

  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  void OnEnable() override { SetAllDirty(); }
  // Base: the rectangle's quad in the graphic's colour.
  virtual void OnPopulateMesh(std::vector<UIVertex>& verts, std::vector<int>& indices) const;
  void AddQuad(std::vector<UIVertex>& verts, std::vector<int>& indices, Rect r, Color c) const;

 private:
  Color color_{1, 1, 1, 1};
  bool raycastTarget_ = true;
  bool verticesDirty_ = true;
  bool materialDirty_ = true;
  bool layoutDirty_ = true;
  int rebuilds_ = 0;
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace platform
