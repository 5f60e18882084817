/*
 * Registers the fortress fields and supplies the fortress version of ChangeEditMode. That override
 * turns the inherited `_canEdit` flag into the visibility of `chelunyin`. The camera, tower and
 * spawn fields are held as data, and no method here reads them.
 */
#include "scene/HangPointFortress.h"

#include "platform/GameObject.h"
#include "platform/Transform.h"

void HangPointFortress::Describe(platform::TypeBuilder<HangPointFortress>& b) {
  b.Field("cam_node", &HangPointFortress::cam_node)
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
}

// The flag is inverted: `_canEdit` true gives SetActive(false), false gives SetActive(true). It is
// read at the moment of the call, so it must already hold the new mode. The inherited
// ChangeEditMode is not called from here, so none of its work happens for a fortress.
void HangPointFortress::ChangeEditMode() {
  if (!platform::IsNull(chelunyin)) chelunyin->SetActive(!_canEdit);
}
