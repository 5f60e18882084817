/*
 * Declares a GVG point as plain data: an `ID` and shared references to objects, texts, materials
 * and one transform, with no behaviour beyond Describe.
 */
#pragma once
// A GVG point's parts. Its `name` and `tag` fields hide the engine object's
// own name and tag for the scripts.

#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "scene/HangPoint.h"

namespace platform {
class GameObject;
class Material;
class Text;
class TextMesh;
class Transform;
}  // namespace platform

class HangPointGVGPoint : public HangPoint {
  QUOR_OBJECT(HangPointGVGPoint, "HangPointGVGPoint", HangPoint)
 public:
  static void Describe(platform::TypeBuilder<HangPointGVGPoint>& b);
  int ID = 0;
  std::vector<std::shared_ptr<platform::GameObject>> mesh_list;
  std::vector<std::shared_ptr<platform::GameObject>> flags;
  // A game object, not a tag string; a lookup of `tag` through this class finds this field first.
  std::shared_ptr<platform::GameObject> tag;
  std::vector<std::shared_ptr<platform::GameObject>> faction_list;
  std::shared_ptr<platform::GameObject> pop;
  std::shared_ptr<platform::GameObject> node;
  // A list of TextMesh components, not a number, whereas `name` below uses the UI Text type.
  std::vector<std::shared_ptr<platform::TextMesh>> count;
  std::vector<std::shared_ptr<platform::Text>> name;
  std::vector<std::shared_ptr<platform::GameObject>> select_fxs;
  std::shared_ptr<platform::GameObject> focus_fx;
  // `normal_mat` and `dark_mat` are references only; nothing in this class swaps them.
  std::shared_ptr<platform::Material> normal_mat;
  std::shared_ptr<platform::Material> dark_mat;
  std::shared_ptr<platform::GameObject> can_select_fx;
  std::vector<std::shared_ptr<platform::GameObject>> battle_fxs;
  std::shared_ptr<platform::GameObject> fog_node;
  std::shared_ptr<platform::GameObject> city_node;
  std::shared_ptr<platform::Transform> fx_point;
};
