#include "scene/UVscroll.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Renderers.h"
#include "platform/Time.h"

using namespace platform;

UVscroll::~UVscroll() = default;

void UVscroll::Describe(TypeBuilder<UVscroll>& b) {
  b.Field("materialId", &UVscroll::materialId)
      .Field("scrollSpeedX", &UVscroll::scrollSpeedX)
      .Field("scrollSpeedY", &UVscroll::scrollSpeedY);
}

void UVscroll::Start() {
  rend = GetComponent<Renderer>();
  if (IsNull(rend)) {
    Debug::LogError("UVscroll: no renderer on the object", this);
    reported_ = true;
    return;
  }
  auto list = rend->materials();
  if (materialId < 0 || materialId >= static_cast<int>(list.size())) {
    Debug::LogError("UVscroll: materialId " + std::to_string(materialId) + " is past the renderer's " +
                        std::to_string(list.size()) + " materials",
                    this);
    reported_ = true;
    return;
  }
  material_ = list[static_cast<size_t>(materialId)];
}

void UVscroll::Update() {
  if (IsNull(material_)) return;
  const float t = Time::time();
  material_->SetTextureOffset("_MainTex", {t * scrollSpeedX, t * scrollSpeedY});
}
