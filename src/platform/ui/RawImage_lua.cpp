#include "platform/lua/LuaBind.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UILineRenderer.h"

QUOR_LUA_BINDING(EngineUIRawImage) {
  using namespace platform;
  Class<RawImage>("Engine.UI.RawImage")
      .Property("texture", &RawImage::texture, &RawImage::SetTexture)
      .Property("uvRect", &RawImage::uvRect, &RawImage::SetUVRect);
  Class<UILineRenderer>("Engine.UI.Extensions.UILineRenderer")
      .Property("Points", &UILineRenderer::Points, &UILineRenderer::SetPoints)
      .Property("RelativeSize", &UILineRenderer::RelativeSize, &UILineRenderer::SetRelativeSize)
      .Property("drivenExternally", &UILineRenderer::drivenExternally, &UILineRenderer::SetDrivenExternally)
      .Property("Resolution", &UILineRenderer::Resolution, &UILineRenderer::SetResolution);
}
