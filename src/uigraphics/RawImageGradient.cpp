#include "uigraphics/RawImageGradient.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

using namespace platform;

void RawImageGradient::Describe(TypeBuilder<RawImageGradient>& b) {
  b.Field("Target", &RawImageGradient::Target)
      .Field("speed", &RawImageGradient::speed)
      .Field("color0", &RawImageGradient::color0)
      .Field("color90", &RawImageGradient::color90)
      .Field("color180", &RawImageGradient::color180)
      .Field("color270", &RawImageGradient::color270)
      .Field("gradientShader", &RawImageGradient::gradientShader);
}

void RawImageGradient::Awake() {
  if (IsNull(Target)) Target = GetComponent<MaskableGraphic>();
}

void RawImageGradient::Start() {
  if (IsNull(gradientShader)) gradientShader = Shader::Find(kShaderName);
  if (IsNull(gradientShader)) {
    // Without the shader there is no material; the graphic keeps its own.
    Debug::LogError(std::string("RawImageGradient: shader \"") + kShaderName + "\" not found", this);
    return;
  }
  _material = Material::Create(gradientShader);
  if (!_material) return;
  if (!IsNull(Target)) Target->SetMaterial(_material);
  Refresh();
}

void RawImageGradient::Refresh() {
  if (!_material) return;
  _material->SetColor("_Color0", color0);
  _material->SetColor("_Color90", color90);
  _material->SetColor("_Color180", color180);
  _material->SetColor("_Color270", color270);
  if (!IsNull(Target)) Target->SetMaterialDirty();
}

void RawImageGradient::Turn(float realDelta) {
  if (!_material) return;
  float angle = _material->GetFloat("_GradientAngle") + realDelta * speed * 10;
  if (angle > 180) angle = -180;
  _material->SetFloat("_GradientAngle", angle);
}

void RawImageGradient::Update() { Turn(Time::unscaledDeltaTime()); }
