/*
 * Extends HangPointActor with fortress scene references and camera angles, none of them assigned
 * by the class itself, and replaces its ChangeEditMode so that the edit flag drives one object.
 */
#pragma once
// A fortress template's parts: the camera nodes and views, tower and spawn
// points, and `chelunyin`, shown only outside edit mode.

#include <memory>
#include <vector>

#include "scene/HangPointActor.h"

class HangPointFortress : public HangPointActor {
  QUOR_OBJECT(HangPointFortress, "HangPointFortress", HangPointActor)
 public:
  static void Describe(platform::TypeBuilder<HangPointFortress>& b);

  // Transform and GameObject are not declared in this header; the names arrive through
  // HangPointActor.h.
  std::shared_ptr<platform::Transform> cam_node;
  std::shared_ptr<platform::Transform> maincity_view_node;
  std::shared_ptr<platform::Transform> other_view_node;
  std::shared_ptr<platform::Transform> edit_view_node;
  std::shared_ptr<platform::Transform> dravik_view_node;
  std::shared_ptr<platform::Transform> equip_view_node;
  std::shared_ptr<platform::GameObject> dravikSceneMask;
  // All three field-of-view values start at 20 and can be changed separately, since each is
  // registered and bound on its own.
  float equipCameraFieldOfView = 20;
  float towerCameraFieldOfView = 20;
  float dravikCameraFieldOfView = 20;
  std::vector<std::shared_ptr<platform::Transform>> tower_node;
  std::shared_ptr<platform::Transform> main_tower_node;
  std::vector<std::shared_ptr<platform::Transform>> ground_spawn_points;
  std::vector<std::shared_ptr<platform::Transform>> air_spawn_points;
  std::shared_ptr<platform::Transform> atk_center_point;
  std::vector<std::shared_ptr<platform::Transform>> plunder_spawn_points;
  std::vector<std::shared_ptr<platform::Transform>> exhaust_points;
  std::vector<std::shared_ptr<platform::Transform>> dravik_node;
  std::vector<std::shared_ptr<platform::Transform>> dravik_battle_node;
  std::vector<std::shared_ptr<platform::Transform>> dravik_node_2;
  std::shared_ptr<platform::GameObject> chelunyin;

  // Virtual in the base, so a call through a HangPointActor pointer or its Lua method lands here.
  void ChangeEditMode() override;
};
