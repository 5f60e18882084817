#include "core/LuaBehaviour.h"

#include <cstdint>
#include <exception>
#include <string>
#include <unordered_map>

#include "core/LuaModule.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/lua/LuaBind.h"

namespace Oskrel {

using platform::lua::LuaFunction;
using platform::lua::LuaTable;

namespace {

// Takes (module name, view, compiled argument expression or nil): the module
// name is a value, never part of the code. The expression runs here so its
// table reaches the factory without a native reference; anything but a
// table gives nil arguments.
constexpr const char* kLoaderChunk =
    "local lib, view, make = ...\n"
    "local args = nil\n"
    "if make then args = make() if type(args) ~= 'table' then args = nil end end\n"
    "return require(lib)(view, args)";

// The loader chunk and the argument expressions, compiled once per
// environment: every instance of a template would otherwise compile the
// same text again. Calling a compiled expression builds a fresh table each
// time, as compiling it anew did.
struct ChunkCache {
  std::uint64_t generation = 0;
  LuaFunction loader;
  std::unordered_map<std::string, LuaFunction> args;  // by Args text
  static constexpr size_t kMaxArgs = 256;             // texts set by scripts stay bounded

  void For(platform::lua::LuaEnv& env) {
    if (generation == env.Generation()) return;
    loader = LuaFunction();
    args.clear();
    generation = env.Generation();
  }
};

ChunkCache& Chunks() {
  static ChunkCache* c = new ChunkCache;  // outlives every environment's users at exit
  return *c;
}

CallbackList* ListFor(UpdateManager& m, const std::string& name) {
  if (name == LuaBehaviour::kUpdateName) return &m.OnUpdate;
  if (name == LuaBehaviour::kLateUpdateName) return &m.OnLateUpdate;
  if (name == LuaBehaviour::kFixedUpdateName) return &m.OnFixedUpdate;
  return nullptr;
}

bool IsFrameName(const std::string& name) {
  return name == LuaBehaviour::kUpdateName || name == LuaBehaviour::kLateUpdateName ||
         name == LuaBehaviour::kFixedUpdateName;
}

constexpr const char* kFrameNames[] = {LuaBehaviour::kUpdateName, LuaBehaviour::kLateUpdateName,
                                       LuaBehaviour::kFixedUpdateName};

}  // namespace

void LuaBehaviour::Describe(platform::TypeBuilder<LuaBehaviour>& b) {
  b.DisallowMultiple()
      .Field("Script", &LuaBehaviour::Script)
      .Field("Args", &LuaBehaviour::Args)
      .Field("ComponentBindList", &LuaBehaviour::ComponentBindList);
}

void LuaBehaviour::CopyFrom(const platform::Component& original, const platform::CloneMap& map) {
  MonoBehaviour::CopyFrom(original, map);
}

LuaTable LuaBehaviour::ScriptInstance() {
  if (Script.empty()) return LuaTable();
  if (scriptInstance_.IsNull()) CreateScriptInstance();
  return scriptInstance_;
}

void LuaBehaviour::CreateScriptInstance() {
  if (!scriptInstance_.IsNull() || IsDestroyed()) return;
  auto env = Quor::LuaModule::Inst()->LuaEnv();
  if (!env || env->IsDisposed()) {
    platform::Debug::LogError("LuaBehaviour: no Lua environment for module \"" + Script + "\"", this);
    return;
  }
  ChunkCache& chunks = Chunks();
  chunks.For(*env);
  if (chunks.loader.IsDisposed()) chunks.loader = env->LoadString(kLoaderChunk, "chunk");
  LuaFunction loader = chunks.loader;

  LuaFunction expr;
  if (!Args.empty()) {
    auto it = chunks.args.find(Args);
    if (it != chunks.args.end() && !it->second.IsDisposed()) {
      expr = it->second;
    } else {
      expr = env->LoadString("return " + Args, "chunk");
      if (chunks.args.size() >= ChunkCache::kMaxArgs) chunks.args.clear();
      chunks.args[Args] = expr;
    }
  }

  // The view and the arguments live only in Lua: a template's clones create
  // no references that are dropped again at once.
  scriptInstance_ = loader.Invoke<LuaTable>(Script, ViewValues(), expr);
}

platform::lua::NamedValues<std::shared_ptr<platform::Object>> LuaBehaviour::ViewValues() {
  platform::lua::NamedValues<std::shared_ptr<platform::Object>> v;
  v.entries.reserve(ComponentBindList.size() + 3);
  for (const auto& f : ComponentBindList) v.Add(f.Name, f.Component);
  v.Add("gameObject", gameObject());
  v.Add("transform", transform());
  v.Add("behaviour", shared_from_this());
  return v;
}

LuaTable LuaBehaviour::Collect() {
  auto env = Quor::LuaModule::Inst()->LuaEnv();
  if (!env || env->IsDisposed()) {
    platform::Debug::LogError("LuaBehaviour.Collect: no Lua environment", this);
    return LuaTable();
  }
  LuaTable view = env->NewTable();
  Collect(view);
  return view;
}

void LuaBehaviour::Collect(const LuaTable& view) {
  if (view.IsDisposed()) return;
  for (const auto& [name, value] : ViewValues().entries) view.Set(name, value);
}

void LuaBehaviour::RegisterCallback(const std::string& name, Action callback, AliveFlag alive) {
  RemoveCallback(name);
  if (!callback) return;
  Callback& cb = callbackDict_[name];
  cb.action = std::move(callback);
  cb.alive = std::move(alive);
  if (isActive_) Attach(name, cb);
}

void LuaBehaviour::RemoveCallback(const std::string& name) {
  auto it = callbackDict_.find(name);
  if (it == callbackDict_.end()) return;
  Detach(name, it->second);
  callbackDict_.erase(it);
}

void LuaBehaviour::RemoveAllCallback() {
  DetachAll();
  callbackDict_.clear();
}

void LuaBehaviour::Attach(const std::string& name, Callback& cb) {
  if (cb.attached || !IsFrameName(name)) return;
  auto m = UpdateManager::Inst();
  ListFor(*m, name)->Add(cb.action, cb.alive);
  cb.manager = m;
  cb.attached = true;
}

void LuaBehaviour::Detach(const std::string& name, Callback& cb) {
  if (!cb.attached) return;
  cb.attached = false;
  auto m = cb.manager.lock();
  cb.manager.reset();
  if (m && !platform::IsNull(m)) ListFor(*m, name)->Remove(cb.action);
}

void LuaBehaviour::AttachAll() {
  for (const char* name : kFrameNames)
    if (auto it = callbackDict_.find(name); it != callbackDict_.end()) Attach(it->first, it->second);
}

void LuaBehaviour::DetachAll() {
  for (const char* name : kFrameNames)
    if (auto it = callbackDict_.find(name); it != callbackDict_.end()) Detach(it->first, it->second);
}

void LuaBehaviour::CallNamed(const char* name) {
  auto it = callbackDict_.find(name);
  if (it == callbackDict_.end()) return;
  Action action = it->second.action;  // the callback may replace itself
  try {
    action();
  } catch (const std::exception& e) {
    // The component's own state change goes on whatever the script did.
    platform::Debug::LogError(e.what(), this);
  }
}

void LuaBehaviour::OnEnable() {
  isActive_ = true;
  CallNamed(kEnableName);
  AttachAll();
}

void LuaBehaviour::Start() {
  if (!Script.empty()) CreateScriptInstance();
}

void LuaBehaviour::OnDisable() {
  isActive_ = false;
  CallNamed(kDisableName);
  DetachAll();
}

void LuaBehaviour::OnDestroy() {
  CallNamed(kDestroyName);
  DetachAll();  // only when destroyed without a disable first
  callbackDict_.clear();
  ComponentBindList.clear();  // a bound component never outlives its view owner through a cycle
  // The disposed handle stays, so a later read makes no new instance.
  scriptInstance_.Dispose();
}

}  // namespace Oskrel
