#pragma once
// Base of every drawable UI element. Holds colour, material and the raycast
// flag, and keeps the mesh it last built so tests can read it. A rebuild
// runs the populate step, then every mesh effect on the object.

#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/ui/VertexHelper.h"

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

// A component that rewrites the mesh of the graphic beside it. The graphic
// calls every one on the object on each rebuild, enabled or not.
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Graphic : public Behaviour {
  QUOR_OBJECT(platform::Graphic, "Engine.UI.Graphic", Behaviour)
 public:
  static void Describe(TypeBuilder<Graphic>& b);

  Color color() const { return color_; }
  void SetColor(Color c);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  // Null means the default material.
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m);
  // The material after the modified-material hook (computed now).
  std::shared_ptr<Material> materialForRendering() const { return GetModifiedMaterial(material_); }
  // What the last rebuild rendered with.
  const std::shared_ptr<Material>& renderingMaterial() const { return renderingMaterial_; }

  std::shared_ptr<RectTransform> rectTransform() const;
  std::shared_ptr<Canvas> canvas() const;
  // Active in the hierarchy and enabled.
  bool IsActive() const { return isActiveAndEnabled(); }
  // Headless pixels are units: the rectangle as it is.
  Rect GetPixelAdjustedRect() const;

  // Dirty requests; a graphic that draws nothing may ignore them.
  virtual void SetVerticesDirty();
  virtual void SetMaterialDirty();
  virtual void SetLayoutDirty();
  virtual void SetAllDirty();
  bool VerticesDirty() const { return verticesDirty_; }
  bool MaterialDirty() const { return materialDirty_; }
  bool LayoutDirty() const { return layoutDirty_; }

  // The tint the canvas renderer applies over the colour. A fade of 0 s
  // (or less) applies at once; a longer one runs on unscaled (or game)
  // time and reads at its current point.
  struct CrossFade {
    Color from{1, 1, 1, 1};
    Color target{1, 1, 1, 1};
    float duration = 0;
    bool ignoreTimeScale = true;
    bool useAlpha = true;
    float startTime = 0;
  };
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
  Color canvasRendererColor() const;
  // Every fade asked for, in order (the test view).
  const std::vector<CrossFade>& CrossFades() const { return fades_; }

  // Builds the mesh now when something marked it dirty.
  void Rebuild();
  // Builds it now whatever the marks say.
  void RebuildImmediate();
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
  void OnRectTransformDimensionsChange() override {
    SetLayoutDirty();
    SetVerticesDirty();
  }
  // Base: the rectangle's quad in the graphic's colour.
  virtual void OnPopulateMesh(VertexHelper& vh);
  virtual std::shared_ptr<Material> GetModifiedMaterial(const std::shared_ptr<Material>& base) const { return base; }
  // Adds the rectangle as a quad, top-left first, clockwise, uv0 over the
  // unit square.
  static void AddQuad(VertexHelper& vh, Rect r, Color c);

 private:
  Color color_{1, 1, 1, 1};
  bool raycastTarget_ = true;
  bool verticesDirty_ = true;
  bool materialDirty_ = true;
  bool layoutDirty_ = true;
  int rebuilds_ = 0;
  std::shared_ptr<Material> material_;
  std::shared_ptr<Material> renderingMaterial_;
  std::vector<CrossFade> fades_;
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
  VertexHelper scratch_;
};

// A graphic that masks clip and whose rendering material they change.
class MaskableGraphic : public Graphic {
  QUOR_OBJECT(platform::MaskableGraphic, "Engine.UI.MaskableGraphic", Graphic)
 public:
  bool maskable() const { return maskable_; }
  void SetMaskable(bool v) { maskable_ = v; SetMaterialDirty(); }

 private:
  bool maskable_ = true;
};

// A component beside a graphic that rewrites its mesh. Switching it on or
// off marks the graphic's mesh dirty.
class BaseMeshEffect : public Behaviour, public IMeshModifier {
  QUOR_OBJECT(platform::BaseMeshEffect, "Engine.UI.BaseMeshEffect", Behaviour)
 public:
  // The graphic on the same object, or null.
  std::shared_ptr<Graphic> graphic() const;
  bool IsActive() const { return isActiveAndEnabled(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
