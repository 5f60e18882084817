/*
 * Registers the renderer classes and their shadow mode enum in the shared registry, under the
 * dotted names scripts use. Members given as a getter and setter pair run engine code on
 * assignment, while those given as fields name the data member itself. Arguments and results cross
 * through the Stack conversions, chosen by each member's C++ type.
 */
#include "platform/Renderers.h"
#include "platform/SpriteAtlas.h"
#include "platform/TextMesh.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EngineRenderers) {
  using namespace platform;
  // Enum arguments travel as integers, checked only against the range of the underlying type, not
  // against these four names. A float is truncated, so 2.7 arrives as 2.
  Enum<ShadowCastingMode>("Engine.Rendering.ShadowCastingMode")
      .Value("Off", ShadowCastingMode::Off)
      .Value("On", ShadowCastingMode::On)
      .Value("TwoSided", ShadowCastingMode::TwoSided)
      .Value("ShadowsOnly", ShadowCastingMode::ShadowsOnly);
  Class<Renderer>("Engine.Renderer")
      .Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial)
      .Property("sharedMaterials", &Renderer::sharedMaterials, &Renderer::SetSharedMaterials)
      .Property("material", &Renderer::material, &Renderer::SetMaterial)
      .Property("materials", &Renderer::materials, &Renderer::SetMaterials)
      .Method("HasPropertyBlock", &Renderer::HasPropertyBlock)
      .Method("GetPropertyBlock",
              [](const Renderer& r, const std::shared_ptr<MaterialPropertyBlock>& block) {
                // nil is accepted for a shared_ptr parameter and arrives empty, so this test keeps
                // the dereference valid; a nil block makes the call do nothing.
                if (block) r.GetPropertyBlock(*block);
              })
      .Method("SetPropertyBlock",
              [](Renderer& r, const std::shared_ptr<MaterialPropertyBlock>& block) { r.SetPropertyBlock(block); })
      .Property("sortingOrder", &Renderer::sortingOrder, &Renderer::SetSortingOrder)
      .Property("sortingLayerID", &Renderer::sortingLayerID, &Renderer::SetSortingLayerID)
      .Property("shadowCastingMode", &Renderer::shadowCastingMode, &Renderer::SetShadowCastingMode)
      .Property("receiveShadows", &Renderer::receiveShadows, &Renderer::SetReceiveShadows);
  // Has no members of its own, but the entry lets the registry find this exact type instead of
  // falling back to the nearest registered base.
  Class<MeshRenderer>("Engine.MeshRenderer");
  Class<SpriteRenderer>("Engine.SpriteRenderer")
      .Field("color", &SpriteRenderer::color)
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);
  // Assigning text goes through SetText; the other three have no setter to run.
  Class<TextMesh>("Engine.TextMesh")
      .Property("text", &TextMesh::text, &TextMesh::SetText)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("color", &TextMesh::color);
}
