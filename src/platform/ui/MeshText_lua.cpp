#include "platform/lua/LuaBind.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/RichMeshSortingOrder.h"
#include "platform/ui/RichMeshText.h"

QUOR_LUA_BINDING(EngineMeshTexts) {
  using platform::MeshText;
  using platform::RichMeshText;
  Class<MeshText>("TextMesh.MeshText")
      .Property("text", &MeshText::text, &MeshText::SetText)
      .Property("font", &MeshText::font, &MeshText::SetFont)
      .Property("fontSize", &MeshText::fontSize, &MeshText::SetFontSize)
      .Property("sortingOrder", &MeshText::sortingOrder, &MeshText::SetSortingOrder);
  Class<RichMeshText>("RichMesh.RichMeshText")
      .Property("text", &RichMeshText::text, &RichMeshText::SetText)
      .Property("font", &RichMeshText::font, &RichMeshText::SetFont)
      .Property("fontSize", &RichMeshText::fontSize, &RichMeshText::SetFontSize)
      .Property("preferredWidth", [](RichMeshText& t) { return t.preferredWidth(); })
      .Property("isUIMode", &RichMeshText::isUIMode)
      .Method("Rebuild", &RichMeshText::ForceRebuild);
  Class<platform::RichMeshSortingOrder>("RichMesh.RichMeshSortingOrder").Field("order", &platform::RichMeshSortingOrder::order);
  Class<platform::RichMeshRendererData>("RichMesh.RichTextRendererData")
      .Method("RebuildLookupDictionaries", &platform::RichMeshRendererData::RebuildLookupDictionaries);
  Class<platform::RichMeshDrawAnim>("RichMesh.RichTextDrawAnim").Field("duration", &platform::RichMeshDrawAnim::duration);
}
