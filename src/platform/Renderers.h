#pragma once
// Rendering components as data: nothing is drawn, every component keeps the
// state the host writes and reads. Lights, line renderers (points, widths,
// colours), trail renderers (the points they record and where streaks
// break), and material property blocks (per-renderer property overrides).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Material.h"
#include "platform/Math.h"

namespace platform {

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

class LineRenderer : public Behaviour {
  QUOR_OBJECT(platform::LineRenderer, "Engine.LineRenderer", Behaviour)
 public:
  float startWidth = 1;
  float endWidth = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  bool useWorldSpace = true;
  std::shared_ptr<Material> material;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with zero points, shrinks from the end.
  void SetPositionCount(int n) { positions_.resize(n < 0 ? 0 : static_cast<size_t>(n)); }
  // Out of range indices are logged and ignored (read as zero).
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;
  void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
  const std::vector<Vector3>& GetPositions() const { return positions_; }

 private:
  std::vector<Vector3> positions_;
};

class TrailRenderer : public Behaviour {
  QUOR_OBJECT(platform::TrailRenderer, "Engine.TrailRenderer", Behaviour)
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

 private:
  std::vector<std::vector<Vector3>> streaks_;
  bool broken_ = true;
  int clears_ = 0;
};

// Per-renderer property overrides.
class MaterialPropertyBlock {
 public:
  bool HasProperty(const std::string& name) const;
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float v) { floats_[name] = v; }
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

}  // namespace platform
