// The hang-point family: every field without a leading underscore, and the
// properties whose setters run the edit-mode effects.
#include "platform/Animator.h"
#include "platform/BezierPath.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Renderers.h"
#include "platform/Rigidbody.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scene/CollisionUtils.h"
#include "scene/HangPoint.h"
#include "scene/HangPointActor.h"
#include "scene/HangPointBullet.h"
#include "scene/HangPointFortress.h"
#include "scene/HangPointGVGCityBar.h"
#include "scene/HangPointGVGLink.h"
#include "scene/HangPointGVGMap.h"
#include "scene/HangPointGVGPoint.h"
#include "scene/HangPointGrid.h"
#include "scene/HangPointLight.h"
#include "scene/HangPointMap.h"
#include "scene/MoveAgent.h"
#include "uikit/UIFollowTarget.h"

// Exposes the hang-point classes to Lua, one Class chain for each. Field gives scripts the member
// itself, Property sends reads and writes through a getter and setter, and Method binds a
// function. These lists are separate from the Describe methods, so a new member has to be added in
// both places to appear in both. Scripts use the quoted names, so renaming one breaks them.
QUOR_LUA_BINDING(HangPoints) {
  // Bound without members of its own. The bullet, grid, map, light and GVG classes below name it
  // as their direct base, while the fortress derives from HangPointActor.
  Class<HangPoint>("HangPoint");
  // `canEdit`, `gray` and `merge` are properties so that an assignment in a script runs
  // SetCanEdit, SetGray or SetMerge; a plain field would bypass those setters. `_renderers` is
  // exposed in spite of its leading underscore. HangPointFortress overrides ChangeEditMode, so a
  // call made through this entry follows the object's real type.
  Class<HangPointActor>("HangPointActor")
      .Field("rigid", &HangPointActor::rigid)
      .Field("rigid_collider", &HangPointActor::rigid_collider)
      .Field("body_collider", &HangPointActor::body_collider)
      .Field("collision_util", &HangPointActor::collision_util)
      .Field("anim", &HangPointActor::anim)
      .Field("move_agent", &HangPointActor::move_agent)
      .Field("mesh_renderer", &HangPointActor::mesh_renderer)
      .Field("hit_point", &HangPointActor::hit_point)
      .Field("shoot_point", &HangPointActor::shoot_point)
      .Field("hud_point", &HangPointActor::hud_point)
      .Field("shield", &HangPointActor::shield)
      .Field("bone_1st", &HangPointActor::bone_1st)
      .Field("bone_2nd", &HangPointActor::bone_2nd)
      .Field("bone_3rd", &HangPointActor::bone_3rd)
      .Field("flash_mat", &HangPointActor::flash_mat)
      .Field("ice_mat", &HangPointActor::ice_mat)
      .Field("transparent_mat", &HangPointActor::transparent_mat)
      .Field("shadow", &HangPointActor::shadow)
      .Field("_renderers", &HangPointActor::_renderers)
      .Field("darkColor", &HangPointActor::darkColor)
      .Property("canEdit", &HangPointActor::canEdit, &HangPointActor::SetCanEdit)
      .Property("gray", &HangPointActor::gray, &HangPointActor::SetGray)
      .Property("merge", &HangPointActor::merge, &HangPointActor::SetMerge)
      .Method("ChangeEditMode", &HangPointActor::ChangeEditMode);
  // Plain references only: writing one replaces the pointer and runs no bullet code.
  Class<HangPointBullet>("HangPointBullet")
      .Field("rigid", &HangPointBullet::rigid)
      .Field("body_collider", &HangPointBullet::body_collider)
      .Field("collision_util", &HangPointBullet::collision_util)
      .Field("move_agent", &HangPointBullet::move_agent);
  // Repeats the field list of the fortress's Describe. Writing `chelunyin` does not show or hide
  // the new object; that happens on the next ChangeEditMode, which is bound under HangPointActor
  // and not again here.
  Class<HangPointFortress>("HangPointFortress")
      .Field("cam_node", &HangPointFortress::cam_node)
      .Field("maincity_view_node", &HangPointFortress::maincity_view_node)
      .Field("other_view_node", &HangPointFortress::other_view_node)
      .Field("edit_view_node", &HangPointFortress::edit_view_node)
      .Field("dravik_view_node", &HangPointFortress::dravik_view_node)
      .Field("equip_view_node", &HangPointFortress::equip_view_node)
      .Field("dravikSceneMask", &HangPointFortress::dravikSceneMask)
      .Field("equipCameraFieldOfView", &HangPointFortress::equipCameraFieldOfView)
      .Field("towerCameraFieldOfView", &HangPointFortress::towerCameraFieldOfView)
      .Field("dravikCameraFieldOfView", &HangPointFortress::dravikCameraFieldOfView)
      .Field("tower_node", &HangPointFortress::tower_node)
      .Field("main_tower_node", &HangPointFortress::main_tower_node)
      .Field("ground_spawn_points", &HangPointFortress::ground_spawn_points)
      .Field("air_spawn_points", &HangPointFortress::air_spawn_points)
      .Field("atk_center_point", &HangPointFortress::atk_center_point)
      .Field("plunder_spawn_points", &HangPointFortress::plunder_spawn_points)
      .Field("exhaust_points", &HangPointFortress::exhaust_points)
      .Field("dravik_node", &HangPointFortress::dravik_node)
      .Field("dravik_battle_node", &HangPointFortress::dravik_battle_node)
      .Field("dravik_node_2", &HangPointFortress::dravik_node_2)
      .Field("chelunyin", &HangPointFortress::chelunyin);
  // `gray` runs SetGray, while `_gray` and the cached renderers, blocks and colours are not bound.
  // A write to `darkColor` is only stored; a cell that is already grey shows it after `gray =
  // true` is assigned again, which works because SetGray has no equal-value check.
  Class<HangPointGrid>("HangPointGrid")
      .Field("normal_obj", &HangPointGrid::normal_obj)
      .Field("highlight_obj", &HangPointGrid::highlight_obj)
      .Field("lock_obj", &HangPointGrid::lock_obj)
      .Field("darkColor", &HangPointGrid::darkColor)
      .Field("fxList", &HangPointGrid::fxList)
      .Property("gray", &HangPointGrid::gray, &HangPointGrid::SetGray);
  // Two entries differ only in case: `onClickBuffCall` is the delegate a script assigns,
  // `OnClickBuffCall` the handler that calls it. The delegate is absent from Describe, so this
  // entry is how scripts set it.
  Class<HangPointGVGCityBar>("HangPointGVGCityBar")
      .Field("follow", &HangPointGVGCityBar::follow)
      .Field("slider", &HangPointGVGCityBar::slider)
      .Field("sliderText", &HangPointGVGCityBar::sliderText)
      .Field("nameText", &HangPointGVGCityBar::nameText)
      .Field("skillIcons", &HangPointGVGCityBar::skillIcons)
      .Field("skillCounts", &HangPointGVGCityBar::skillCounts)
      .Field("emblem", &HangPointGVGCityBar::emblem)
      .Field("headBottom", &HangPointGVGCityBar::headBottom)
      .Field("head", &HangPointGVGCityBar::head)
      .Field("onClickBuffCall", &HangPointGVGCityBar::onClickBuffCall)
      .Method("OnClickBuffCall", &HangPointGVGCityBar::OnClickBuffCall);
  // `st` and `ed` are integers that default to 0. Awake fills `path` only if it is empty, and a
  // later write from a script simply replaces it.
  Class<HangPointGVGLink>("HangPointGVGLink")
      .Field("st", &HangPointGVGLink::st)
      .Field("ed", &HangPointGVGLink::ed)
      .Field("path", &HangPointGVGLink::path);
  // Writing one of these swaps the reference only; this class does not hide or move the previous
  // object.
  Class<HangPointGVGMap>("HangPointGVGMap")
      .Field("point_root", &HangPointGVGMap::point_root)
      .Field("link_root", &HangPointGVGMap::link_root)
      .Field("environment_light", &HangPointGVGMap::environment_light);
  // `name` and `tag` hide the engine object's own members.
  Class<HangPointGVGPoint>("HangPointGVGPoint")
      .Field("ID", &HangPointGVGPoint::ID)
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
  // Writes change the stored values and nothing in the scene, because HangPointLight has no
  // setters; a script that edits `fog_color` must see to applying it as well.
  Class<HangPointLight>("HangPointLight")
      .Field("fog", &HangPointLight::fog)
      .Field("fog_color", &HangPointLight::fog_color)
      .Field("fog_start", &HangPointLight::fog_start)
      .Field("fog_end", &HangPointLight::fog_end)
      .Field("ambient_color", &HangPointLight::ambient_color)
      .Field("light_node", &HangPointLight::light_node);
  // `activeCloud` goes through SetActiveCloud, which ignores an equal value. After a script
  // replaces `clouds`, assigning the current value again therefore leaves the new objects
  // untouched; a change, such as true to false, reaches every non-null entry.
  Class<HangPointMap>("HangPointMap")
      .Field("high", &HangPointMap::high)
      .Field("clouds", &HangPointMap::clouds)
      .Field("battle_points", &HangPointMap::battle_points)
      .Field("spawn_points", &HangPointMap::spawn_points)
      .Field("cam_node", &HangPointMap::cam_node)
      .Property("activeCloud", &HangPointMap::activeCloud, &HangPointMap::SetActiveCloud);
}
