/*
 * Registers one GVG point's `ID` and its object, text and material references; each field name has
 * to stay equal to the one in HangPoint_lua.cpp for both views to agree.
 */
#include "scene/HangPointGVGPoint.h"

#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"

// `name`, `tag` and `count` are registered as object or text references, so these keys do not
// carry the engine's string name or tag, nor a number.
void HangPointGVGPoint::Describe(platform::TypeBuilder<HangPointGVGPoint>& b) {
  b.Field("ID", &HangPointGVGPoint::ID)
      .Field("mesh_list", &HangPointGVGPoint::mesh_list)
      .Field("flags", &HangPointGVGPoint::flags)
      .Field("tag", &HangPointGVGPoint::tag)
      .Field("faction_list", &HangPointGVGPoint::faction_list)
      .Field("pop", &HangPointGVGPoint::pop)
      .Field("node", &HangPointGVGPoint::node)
      .Field("count", &HangPointGVGPoint::count)
      .Field("name", &HangPointGVGPoint::name)
      .Field("select_fxs", &HangPointGVGPoint::select_fxs)
      .Field("focus_fx", &HangPointGVGPoint::focus_fx)
      .Field("normal_mat", &HangPointGVGPoint::normal_mat)
      .Field("dark_mat", &HangPointGVGPoint::dark_mat)
      .Field("can_select_fx", &HangPointGVGPoint::can_select_fx)
      .Field("battle_fxs", &HangPointGVGPoint::battle_fxs)
      .Field("fog_node", &HangPointGVGPoint::fog_node)
      .Field("city_node", &HangPointGVGPoint::city_node)
      .Field("fx_point", &HangPointGVGPoint::fx_point);
}
