#pragma once
// Grows every glyph triangle of the text outward by the outline width,
// stretches its texture coordinates to match and hands the glyph's own
// texture rectangle to the outline shader in uv1. It runs on every mesh
// rebuild, also while disabled.

#include <memory>
#include <string>
#include <vector>

#include "platform/Material.h"
#include "platform/ui/Graphic.h"

class TextOutline : public platform::BaseMeshEffect {
  QUOR_OBJECT(TextOutline, "TextOutline", platform::BaseMeshEffect)
 public:
  static constexpr const char* kShaderName = "Custom/UI/Text/Outline";
  // uv1, uv2, uv3, normal, tangent.
  static constexpr unsigned kShaderChannels = 0x1F;
  static void Describe(platform::TypeBuilder<TextOutline>& b);

  std::shared_ptr<platform::Shader> outlineShader;
  std::shared_ptr<platform::Material> shaderMat;
  platform::Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  int outlineSamples = 12;

  platform::Color OutlineColor() const { return outlineColor; }
  void SetOutlineColor(platform::Color c);
  float OutlineWidth() const { return outlineWidth; }
  void SetOutlineWidth(float w);
  int OutlineSamples() const { return outlineSamples; }
  void SetOutlineSamples(int n);

  void ModifyMesh(platform::VertexHelper& vh) override;

  // The outline pass over a triangle stream.
  static void Outline(std::vector<platform::UIVertex>& stream, float width);

  // Shared by the outline effects. `owner` names the effect in the
  // missing-shader log line.
  struct Setup {
    static void Create(platform::BaseMeshEffect& self, const char* owner, std::shared_ptr<platform::Shader>& shader,
                       std::shared_ptr<platform::Material>& material);
    static bool CheckShader(const platform::BaseMeshEffect& self);
    static void AddChannels(const platform::BaseMeshEffect& self);
    static void WriteParameters(const std::shared_ptr<platform::Material>& m, platform::Color colour, float width,
                                int samples);
  };

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnTransformParentChanged() override;

 private:
  void Prepare();
  void Refresh();
};
