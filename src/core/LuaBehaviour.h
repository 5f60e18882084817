#pragma once
// The scripted component: names a Lua module, hands it a view table of the
// object's bound components, keeps the script instance the module makes,
// and forwards enable, disable and destruction to callbacks the script
// registered. Per-frame callbacks go through the update manager.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/UpdateManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/Delegate.h"
#include "platform/lua/LuaValue.h"

namespace Oskrel {

class LuaBehaviour : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::LuaBehaviour, "Oskrel.LuaBehaviour", platform::MonoBehaviour)
 public:
  using Action = platform::Delegate<void()>;
  using AliveFlag = CallbackList::AliveFlag;

  struct ComponentBindField {
    std::shared_ptr<platform::Component> Component;
    std::string Type;  // type name of the chosen component on that object
    std::string Name;  // key in the view table

    static void DescribeRecord(platform::RecordBuilder<ComponentBindField>& b) {
      b.Field("Component", &ComponentBindField::Component)
          .Field("Type", &ComponentBindField::Type)
          .Field("Name", &ComponentBindField::Name);
    }
  };

  // Callback names shared with the scripts.
  static constexpr const char* kUpdateName = "Update";
  static constexpr const char* kLateUpdateName = "LateUpdate";
  static constexpr const char* kFixedUpdateName = "FixedUpdate";
  static constexpr const char* kEnableName = "OnEnable";
  static constexpr const char* kDisableName = "OnDisable";
  static constexpr const char* kDestroyName = "OnDestroy";

  std::string Script;  // module name, as passed to require
  std::string Args;    // optional Lua expression giving the argument table
  std::vector<ComponentBindField> ComponentBindList;

  static void Describe(platform::TypeBuilder<LuaBehaviour>& b);

  // Created first when there is none and Script is set; null when Script is
  // empty. A Lua error in the module, its factory or Args propagates.
  platform::lua::LuaTable ScriptInstance();
  bool IsActive() const { return isActive_; }

  // A new table of the current environment filled by Collect(view).
  platform::lua::LuaTable Collect();
  // Bound components by name in list order, then "gameObject", "transform"
  // and "behaviour", which replace bound entries of the same name.
  void Collect(const platform::lua::LuaTable& view);

  // Replaces an earlier callback of that name. `alive` is the flag of the
  // script environment the callback calls into, if any.
  void RegisterCallback(const std::string& name, Action callback, AliveFlag alive = nullptr);
  void RemoveCallback(const std::string& name);
  void RemoveAllCallback();
  bool HasCallback(const std::string& name) const { return callbackDict_.count(name) > 0; }

  void CopyFrom(const platform::Component& original, const platform::CloneMap& map) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Callback {
    Action action;
    AliveFlag alive;
    // The manager it is subscribed to while attached; a gone one is
    // skipped on detach, and none is created then.
    std::weak_ptr<UpdateManager> manager;
    bool attached = false;
  };

  void CreateScriptInstance();
  // What Collect puts in a view, in order.
  platform::lua::NamedValues<std::shared_ptr<platform::Object>> ViewValues();
  void Attach(const std::string& name, Callback& cb);
  void Detach(const std::string& name, Callback& cb);
  void AttachAll();
  void DetachAll();
  void CallNamed(const char* name);

  platform::lua::LuaTable scriptInstance_;
  std::unordered_map<std::string, Callback> callbackDict_;
  bool isActive_ = false;
};

}  // namespace Oskrel
