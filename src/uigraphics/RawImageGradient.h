#pragma once
// A four-colour gradient material on a maskable graphic whose angle turns
// on real time.

#include <memory>

#include "platform/Material.h"
#include "platform/MonoBehaviour.h"
#include "platform/ui/Graphic.h"

class RawImageGradient : public platform::MonoBehaviour {
  QUOR_OBJECT(RawImageGradient, "RawImageGradient", platform::MonoBehaviour)
 public:
  static constexpr const char* kShaderName = "Custom/UI/Image/FourColorAngleGradient";
  static void Describe(platform::TypeBuilder<RawImageGradient>& b);

  std::shared_ptr<platform::MaskableGraphic> Target;
  float speed = 7.2f;
  platform::Color color0{1, 0, 0, 1};
  platform::Color color90{0, 1, 0, 1};
  platform::Color color180{0, 0, 1, 1};
  platform::Color color270{1, 0.92156863f, 0.015686275f, 1};
  std::shared_ptr<platform::Shader> gradientShader;
  std::shared_ptr<platform::Material> _material;

  platform::Color Color0() const { return color0; }
  void SetColor0(platform::Color c) { color0 = c; Refresh(); }
  platform::Color Color90() const { return color90; }
  void SetColor90(platform::Color c) { color90 = c; Refresh(); }
  platform::Color Color180() const { return color180; }
  void SetColor180(platform::Color c) { color180 = c; Refresh(); }
  platform::Color Color270() const { return color270; }
  void SetColor270(platform::Color c) { color270 = c; Refresh(); }

  // Writes the colours; nothing before the material exists.
  void Refresh();
  // The per-frame step of the angle.
  void Turn(float realDelta);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
