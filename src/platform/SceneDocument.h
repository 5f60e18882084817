#pragma once
// Scene descriptions and object templates as JSON trees:
//   {"name": "Demo", "objects": [node, ...]}            (a scene)
//   node = {"name", "active", "layer", "tag", "hideFlags",
//           "transform": {"type"?: "Engine.RectTransform", field: value...},
//           "components": [{"type": "Full.Dotted.Name", "fields": {...}}],
//           "children": [node, ...]}
// Field values that name another object are {"ref": "Root/Child"} with an
// optional "component": type name; paths start at the document's roots.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class GameObject;
class Scene;
class Transform;

class SceneDocument {
 public:
  // Checks the structure, the type names and the field names against the
  // component registry. Empty string when the document is sound.
  // Without checkTypes only the shape is checked (types may register later).
  static std::string Validate(const nlohmann::json& doc, bool checkTypes = true);
  static std::string ValidateNode(const nlohmann::json& node, bool checkTypes = true);

  // Creates the objects of `nodes` in `scene` (or under `parent`), sets
  // their fields, then runs the creation and enable hooks. A field that
  // fails to read is logged and keeps its default. Roots in document order.
  static std::vector<std::shared_ptr<GameObject>> Build(const nlohmann::json& nodes, Scene* scene,
                                                         Transform* parent = nullptr);
  // One template: null (logged) when it does not validate.
  static std::shared_ptr<GameObject> BuildObject(const nlohmann::json& node, Transform* parent = nullptr);
};

}  // namespace platform
