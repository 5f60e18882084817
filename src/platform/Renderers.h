#pragma once
// Rendering components as data: nothing is drawn, every component keeps the
// state the host writes and reads. Lights, material property blocks
// (per-renderer property overrides), and the renderer family: the base with
// its materials, property block and sorting, mesh renderers, sprite
// renderers, line renderers (points, widths, colours) and trail renderers
// (the points they record and where streaks break).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/TimedHook.h"

namespace platform {

class Sprite;

class Light : public Behaviour {
  QUOR_OBJECT(platform::Light, "Engine.Light", Behaviour)
 public:
  Color color{1, 1, 1, 1};
  float intensity = 1;
  float shadowStrength = 1;
  float range = 10;
};

// A start and an end colour moved together (a line's gradient ends).
struct ColorPair {
  Color a{1, 1, 1, 1};
  Color b{1, 1, 1, 1};
  friend bool operator==(const ColorPair&, const ColorPair&) = default;
};

// Per-renderer property overrides.
class MaterialPropertyBlock {
 public:
  bool HasProperty(const std::string& name) const;
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
  bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
  Color GetColor(const std::string& name) const;
  void SetColor(const std::string& name, Color c) { colors_[name] = c; }
  Vector4 GetVector(const std::string& name) const;
  void SetVector(const std::string& name, Vector4 v) { vectors_[name] = v; }
  void SetTexture(const std::string& name, std::shared_ptr<Texture> t) { textures_[name] = std::move(t); }
  std::shared_ptr<Texture> GetTexture(const std::string& name) const;
  bool isEmpty() const { return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty(); }
  void Clear();

 private:
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, Vector4, std::less<>> vectors_;
  std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// Base of the renderers that draw with materials. The shared materials are
// the assets the renderer points at; `material` / `materials` give this
// renderer's own copies, made once per slot on first access (the engine's
// instancing), and later reads return the same copy. The property block
// holds per-renderer overrides over the materials.
class Renderer : public Behaviour {
  QUOR_OBJECT(platform::Renderer, "Engine.Renderer", Behaviour)
 public:
  static void Describe(TypeBuilder<Renderer>& b);

  // Slot 0 of the shared materials; null when there is none.
  std::shared_ptr<Material> sharedMaterial() const;
  // Replaces slot 0 (adds it to an empty list).
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return shared_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);

  // This renderer's own copy of slot 0, made on first access; null when
  // the renderer has no material.
  std::shared_ptr<Material> material();
  // Puts m in slot 0 as this renderer's own material (no copy is made).
  void SetMaterial(std::shared_ptr<Material> m);
  std::vector<std::shared_ptr<Material>> materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> list);
  // Copies made by material / materials so far.
  int InstancesMade() const { return instancesMade_; }

  bool HasPropertyBlock() const { return !block_.isEmpty(); }
  // Replaces the contents of `block` with this renderer's overrides.
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  // Takes a copy of the block's overrides; null clears them.
  void SetPropertyBlock(const MaterialPropertyBlock* block);
  void SetPropertyBlock(const std::shared_ptr<MaterialPropertyBlock>& block) { SetPropertyBlock(block.get()); }
  // The overrides as applied, and how often a block was applied (test view).
  const MaterialPropertyBlock& PropertyBlock() const { return block_; }
  int PropertyBlockWrites() const { return blockWrites_; }

  // What slot 0 draws with: the block's override, else the shared
  // material's value (0 / clear black when neither has it).
  float EffectiveFloat(const std::string& name) const;
  Color EffectiveColor(const std::string& name) const;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int v) { sortingOrder_ = v; }
  int sortingLayerID() const { return sortingLayerID_; }
  void SetSortingLayerID(int v) { sortingLayerID_ = v; }
  ShadowCastingMode shadowCastingMode() const { return shadowCasting_; }
  void SetShadowCastingMode(ShadowCastingMode m) { shadowCasting_ = m; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool v) { receiveShadows_ = v; }

  void CopyFrom(const Component& original, const CloneMap& map) override;

 private:
  std::shared_ptr<Material> Instance(size_t slot);

  std::vector<std::shared_ptr<Material>> shared_;
  std::vector<bool> owned_;  // per slot: the material is this renderer's own copy
  MaterialPropertyBlock block_;
  int blockWrites_ = 0;
  int instancesMade_ = 0;
  int sortingOrder_ = 0;
  int sortingLayerID_ = 0;
  ShadowCastingMode shadowCasting_ = ShadowCastingMode::On;
  bool receiveShadows_ = true;
};

// Draws the mesh of its object's mesh filter.
class MeshRenderer : public Renderer {
  QUOR_OBJECT(platform::MeshRenderer, "Engine.MeshRenderer", Renderer)
};

// Draws a sprite tinted by `color`; its size on screen follows the
// transform's local scale.
class SpriteRenderer : public Renderer {
  QUOR_OBJECT(platform::SpriteRenderer, "Engine.SpriteRenderer", Renderer)
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& b);
  Color color{1, 1, 1, 1};
  std::shared_ptr<Sprite> sprite;
  bool flipX = false;
  bool flipY = false;
};

// Draws a line through its points; its material is the renderer's slot 0.
class LineRenderer : public Renderer {
  QUOR_OBJECT(platform::LineRenderer, "Engine.LineRenderer", Renderer)
 public:
  float startWidth = 1;
  float endWidth = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with zero points, shrinks from the end.
  void SetPositionCount(int n) { positions_.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  // Out of range indices are logged and ignored (read as zero).
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
  const std::vector<Vector3>& GetPositions() const { return positions_; }

  void CopyFrom(const Component& original, const CloneMap& map) override;

 private:
  std::vector<Vector3> positions_;
};

// While enabled it records its object's position once per frame (in the
// timed phase); a disabled trail records nothing and, as in the engine,
// joins its next point to its last one unless it was cleared.
class TrailRenderer : public Renderer {
  QUOR_OBJECT(platform::TrailRenderer, "Engine.TrailRenderer", Renderer)
 public:
  float time = 5;  // seconds a point lives
  float startWidth = 1;
  float endWidth = 1;
  bool emitting = true;

  // Records the object's position as a point of the current streak (the
  // substitute's stand-in for drawing); a point of a hidden or non-emitting
  // trail is not kept.
  void Sample();
  // Drops every point; the next point starts a new streak.
  void Clear();
  const std::vector<std::vector<Vector3>>& Streaks() const { return streaks_; }
  int clearCount() const { return clears_; }

  // A copy takes the settings; its trail starts empty.
  void CopyFrom(const Component& original, const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  TimedHook hook_;
  std::vector<std::vector<Vector3>> streaks_;
  bool broken_ = true;
  int clears_ = 0;
};

}  // namespace platform
