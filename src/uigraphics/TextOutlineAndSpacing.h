#pragma once
// The text outline and the character spacing in one pass over the stream.

#include <memory>

#include "platform/Material.h"
#include "platform/ui/Graphic.h"

class TextOutlineAndSpacing : public platform::BaseMeshEffect {
  QUOR_OBJECT(TextOutlineAndSpacing, "TextOutlineAndSpacing", platform::BaseMeshEffect)
 public:
  enum class HorizontalAlignmentType { Left = 0, Center = 1, Right = 2 };

  class Line {
   public:
    Line(int startVertexIndex, int length)
        : startVertexIndex_(startVertexIndex),
          endVertexIndex_(startVertexIndex + length * 6 - 1),
          vertexCount_(length * 6) {}
    int StartVertexIndex() const { return startVertexIndex_; }
    int EndVertexIndex() const { return endVertexIndex_; }
    int VertexCount() const { return vertexCount_; }

   private:
    int startVertexIndex_;
    int endVertexIndex_;
    int vertexCount_;
  };

  static void Describe(platform::TypeBuilder<TextOutlineAndSpacing>& b);

  std::shared_ptr<platform::Shader> outlineShader;
  std::shared_ptr<platform::Material> shaderMat;
  platform::Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;
  int outlineSamples = 12;
  float characterSpacing = 0;

  platform::Color OutlineColor() const { return outlineColor; }
  void SetOutlineColor(platform::Color c);
  float OutlineWidth() const { return outlineWidth; }
  void SetOutlineWidth(float w);
  int OutlineSamples() const { return outlineSamples; }
  void SetOutlineSamples(int n);
  float CharacterSpacing() const { return characterSpacing; }
  void SetCharacterSpacing(float s);

  void ModifyMesh(platform::VertexHelper& vh) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnTransformParentChanged() override;

 private:
  void Prepare();
  void Refresh();
};
