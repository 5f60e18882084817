#include "platform/lua/LuaBind.h"
#include "platform/ui/MeshText.h"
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
      .Property("font", &RichMeshText::font, &RichMeshText::SetFont);
}
