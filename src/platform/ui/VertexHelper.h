#pragma once
// Mesh building for UI graphics: a vertex list and a triangle index list.
// A graphic's populate step fills one, every mesh effect on the object may
// rewrite it, and the graphic keeps the result.

#include <array>
#include <vector>

#include "platform/Math.h"

namespace platform {

struct UIVertex {
  Vector3 position{0};
  Vector3 normal{0, 0, -1};
  Vector4 tangent{1, 0, 0, -1};
  Color32 color{255, 255, 255, 255};
  Vector4 uv0{0};
  Vector4 uv1{0};
  Vector4 uv2{0};
  Vector4 uv3{0};

  // The engine's default for new vertices.
  static UIVertex simpleVert() { return UIVertex{}; }
  friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

// 8-bit channels of a colour, clamped and rounded.
Color32 ToColor32(Color c);
Color ToColor(Color32 c);

class VertexHelper {
 public:
  VertexHelper() = default;
  // Starts from an existing mesh (vertices and triangle indices).
  VertexHelper(std::vector<UIVertex> verts, std::vector<int> indices);

  int currentVertCount() const { return static_cast<int>(verts_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }

  void Clear();
  // Out-of-range indices leave `v` as it is (read) or change nothing (write).
  void PopulateUIVertex(UIVertex& v, int i) const;
  void SetUIVertex(const UIVertex& v, int i);

  void AddVert(Vector3 position, Color32 color, Vector4 uv0);
  void AddVert(const UIVertex& v);
  void AddTriangle(int i0, int i1, int i2);
  // Four corners as one quad: triangles (0, 1, 2) and (2, 3, 0).
  void AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const int start = currentVertCount();
    for (const UIVertex& v : quad) verts_.push_back(v);
    for (int i : {0, 1, 2, 2, 3, 0}) indices_.push_back(start + i);
  }
  // A triangle stream, three vertices per triangle (a trailing partial
  // triangle is dropped).
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  // The mesh as a triangle stream: every index in order. A mesh built from
  // quads gives 6 vertices per quad, q0, q1, q2, q2, q3, q0.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;

  const std::vector<UIVertex>& Vertices() const { return verts_; }
  const std::vector<int>& Indices() const { return indices_; }
  // Copies the lists out (the graphic keeps them as its mesh).
  void FillMesh(std::vector<UIVertex>& verts, std::vector<int>& indices) const;
  // Hands the lists over without copying; this helper takes the old ones.
  void SwapMesh(std::vector<UIVertex>& verts, std::vector<int>& indices) {
    verts_.swap(verts);
    indices_.swap(indices);
  }

 private:
  std::vector<UIVertex> verts_;
  std::vector<int> indices_;
};

}  // namespace platform
