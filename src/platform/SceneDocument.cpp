#include "platform/SceneDocument.h"

#include <functional>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Transform.h"

namespace platform {

namespace {

constexpr int kMaxDepth = 128;
using json = nlohmann::json;

const ComponentType* TransformTypeOf(const json& node) {
  auto& reg = ComponentRegistry::Instance();
  if (!node.contains("transform") || !node["transform"].contains("type")) return reg.Find(Transform::StaticType());
  const json& t = node["transform"]["type"];
  if (!t.is_string()) return nullptr;
  const ComponentType* e = reg.Find(t.get<std::string>());
  return e && e->type->IsA(Transform::StaticType()) ? e : nullptr;
}

std::string CheckFields(const json& fields, const ComponentType& type, const std::string& where, bool checkTypes,
                        const char* skipKey) {
  if (!fields.is_object()) return where + ": fields must be an object";
  if (!checkTypes) return {};
  auto& reg = ComponentRegistry::Instance();
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    if (skipKey && it.key() == skipKey) continue;
    if (!reg.FindField(*type.type, it.key()))
      return where + ": '" + std::string(type.type->fullName) + "' has no field '" + it.key() + "'";
  }
  return {};
}

std::string CheckNode(const json& node, const std::string& where, bool checkTypes, int depth) {
  if (depth > kMaxDepth) return where + ": nesting is too deep";
  if (!node.is_object()) return where + ": an object must be a JSON object";
  auto typed = [&](const char* key, bool (json::*is)() const noexcept, const char* what) -> std::string {
    if (node.contains(key) && !(node[key].*is)()) return where + ": '" + key + "' must be " + what;
    return {};
  };
  for (auto e : {typed("name", &json::is_string, "a string"), typed("active", &json::is_boolean, "a boolean"),
                 typed("layer", &json::is_number_integer, "an integer"), typed("tag", &json::is_string, "a string"),
                 typed("hideFlags", &json::is_number_integer, "an integer"),
                 typed("transform", &json::is_object, "an object"), typed("components", &json::is_array, "an array"),
                 typed("children", &json::is_array, "an array")})
    if (!e.empty()) return e;
  if (node.contains("layer")) {
    auto l = node["layer"].get<long long>();
    if (l < 0 || l > 31) return where + ": 'layer' must be in 0..31";
  }
  auto& reg = ComponentRegistry::Instance();
  if (node.contains("transform")) {
    const ComponentType* tt = TransformTypeOf(node);
    if (!tt) return where + ".transform: 'type' must name a transform type";
    if (auto e = CheckFields(node["transform"], *tt, where + ".transform", checkTypes, "type"); !e.empty()) return e;
  }
  if (node.contains("components")) {
    const json& comps = node["components"];
    for (size_t i = 0; i < comps.size(); ++i) {
      std::string w = where + ".components[" + std::to_string(i) + "]";
      const json& c = comps[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        return w + ": a component needs a string 'type'";
      if (checkTypes) {
        const ComponentType* t = reg.Find(c["type"].get<std::string>());
        if (!t) return w + ": unknown component type '" + c["type"].get<std::string>() + "'";
        if (!t->create || t->type->IsA(Transform::StaticType()))
          return w + ": '" + c["type"].get<std::string>() + "' cannot be added as a component";
        if (c.contains("fields"))
          if (auto e = CheckFields(c["fields"], *t, w, true, nullptr); !e.empty()) return e;
      } else if (c.contains("fields") && !c["fields"].is_object()) {
        return w + ": fields must be an object";
      }
    }
  }
  if (node.contains("children")) {
    const json& kids = node["children"];
    for (size_t i = 0; i < kids.size(); ++i)
      if (auto e = CheckNode(kids[i], where + ".children[" + std::to_string(i) + "]", checkTypes, depth + 1);
          !e.empty())
        return e;
  }
  return {};
}

class DocumentContext : public FieldContext {
 public:
  std::vector<GameObject*> roots;

  std::shared_ptr<Object> Resolve(const json& ref, const TypeInfo& want) const override {
    if (!ref.is_object() || !ref.contains("ref") || !ref["ref"].is_string()) return nullptr;
    std::string path = ref["ref"].get<std::string>();
    auto slash = path.find('/');
    std::string first = path.substr(0, slash);
    std::shared_ptr<Transform> t;
    for (GameObject* r : roots)
      if (r->Name() == first) {
        t = slash == std::string::npos ? r->transform() : r->TransformRaw()->Find(path.substr(slash + 1));
        if (t) break;
      }
    if (!t) return nullptr;
    auto go = t->gameObject();
    if (ref.contains("component")) {
      if (!ref["component"].is_string()) return nullptr;
      auto c = go->GetComponent(ref["component"].get<std::string>());
      return c && c->GetType().IsA(want) ? c : nullptr;
    }
    if (GameObject::StaticType().IsA(want) || want.IsA(GameObject::StaticType())) return go;
    if (t->GetType().IsA(want)) return t;
    return go->GetComponent(want);
  }
};

// A short account of a value for an error line (nested values are not
// printed: they can be arbitrarily deep).
std::string Describe(const json& v) {
  if (v.is_primitive()) {
    std::string d = v.dump();
    if (d.size() <= 80) return d;
    size_t n = 80;
    while (n > 0 && (static_cast<unsigned char>(d[n]) & 0xC0) == 0x80) --n;  // not inside a UTF-8 sequence
    return d.substr(0, n) + "...";
  }
  return std::string("an ") + v.type_name();
}

struct PendingFields {
  std::shared_ptr<Component> component;
  const json* fields;
  const char* skipKey;
};

}  // namespace

std::string SceneDocument::ValidateNode(const json& node, bool checkTypes) {
  return CheckNode(node, "object", checkTypes, 0);
}

std::string SceneDocument::Validate(const json& doc, bool checkTypes) {
  if (!doc.is_object()) return "a scene must be a JSON object";
  if (!doc.contains("objects") || !doc["objects"].is_array()) return "a scene needs an 'objects' array";
  if (doc.contains("path") && !doc["path"].is_string()) return "'path' must be a string";
  const json& objs = doc["objects"];
  for (size_t i = 0; i < objs.size(); ++i)
    if (auto e = CheckNode(objs[i], "objects[" + std::to_string(i) + "]", checkTypes, 0); !e.empty()) return e;
  return {};
}

std::vector<std::shared_ptr<GameObject>> SceneDocument::Build(const json& nodes, Scene* scene, Transform* parent) {
  std::vector<std::shared_ptr<GameObject>> roots;
  if (!nodes.is_array()) {
    Debug::LogError("Malformed object list: not an array");
    return roots;
  }
  for (size_t i = 0; i < nodes.size(); ++i)
    if (auto err = CheckNode(nodes[i], "objects[" + std::to_string(i) + "]", true, 0); !err.empty()) {
      Debug::LogError("Malformed object list: " + err);
      return roots;
    }
  Runtime& rt = Runtime::Current();
  auto& reg = ComponentRegistry::Instance();
  DocumentContext ctx;
  std::vector<PendingFields> pending;

  std::function<std::shared_ptr<GameObject>(const json&, Transform*)> make = [&](const json& node, Transform* under) {
    const ComponentType* tt = TransformTypeOf(node);
    bool rect = tt && tt->type->IsA(RectTransform::StaticType());
    auto go = GameObject::CreateDormant(rt, node.value("name", std::string("GameObject")), rect, scene, under);
    go->activeSelf_ = node.value("active", true);
    go->layer_ = node.value("layer", 0);
    go->tag_ = node.value("tag", std::string("Untagged"));
    go->hideFlags_ = static_cast<HideFlags>(node.value("hideFlags", 0));
    if (node.contains("transform")) pending.push_back({go->transform(), &node["transform"], "type"});
    if (node.contains("components")) {
      for (const json& c : node["components"]) {
        const ComponentType* t = reg.Find(c["type"].get<std::string>());
        if (t->disallowMultiple && go->GetComponent(*t->type)) {
          Debug::LogError("Can't add component '" + std::string(t->type->name) + "' to " + go->Name() +
                              " because such a component is already added to the game object!",
                          go.get());
          continue;
        }
        for (const ComponentType* req : t->required)
          if (!go->GetComponent(*req->type) && req->create) go->AttachComponent(req->create());
        auto comp = t->create();
        go->AttachComponent(comp);
        if (c.contains("fields")) pending.push_back({comp, &c["fields"], nullptr});
      }
    }
    if (node.contains("children"))
      for (const json& kid : node["children"]) make(kid, go->TransformRaw());
    return go;
  };
  for (const json& node : nodes) {
    auto go = make(node, parent);
    ctx.roots.push_back(go.get());
    roots.push_back(go);
  }
  // Fields after every object exists, so references can point anywhere in
  // the document.
  for (auto& p : pending) {
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
      if (p.skipKey && it.key() == p.skipKey) continue;
      const FieldInfo* f = reg.FindField(p.component->GetType(), it.key());
      bool ok = false;
      try {
        ok = f && f->set(*p.component, it.value(), ctx);
      } catch (const std::exception& e) {
        Debug::LogError(e.what(), p.component.get());
      }
      if (!ok)
        Debug::LogError("Field '" + std::string(p.component->GetType().fullName) + "." + it.key() +
                            "' could not be read from " + Describe(it.value()) + "; it keeps its default",
                        p.component.get());
    }
  }
  for (auto& go : roots) rt.RefreshActivation(*go);
  return roots;
}

std::shared_ptr<GameObject> SceneDocument::BuildObject(const json& node, Transform* parent) {
  if (std::string err = ValidateNode(node, true); !err.empty()) {
    Debug::LogError("Malformed object template: " + err);
    return nullptr;
  }
  Runtime& rt = Runtime::Current();
  Scene* scene = parent ? parent->Owner()->SceneRaw() : rt.Scenes().ActiveSceneRaw();
  auto built = Build(json::array({node}), scene, parent);
  return built.empty() ? nullptr : built.front();
}

}  // namespace platform
