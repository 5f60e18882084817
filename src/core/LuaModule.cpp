#include "core/LuaModule.h"

#include <fstream>
#include <sstream>

#include "core/EngineSetting.h"
#include "core/ExtensionBuildIn.h"
#include "platform/DeviceProfile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace Quor {

using platform::lua::LuaFunction;
using platform::lua::LuaTable;
using platform::lua::LuaValue;

namespace {

// The module name is passed as a value, never pasted into code.
constexpr const char* kRequireChunk = "return require(...)";

std::filesystem::path& ProjectRootRef() {
  static std::filesystem::path root = std::filesystem::current_path();
  return root;
}

LuaModule::DeviceLoader& DeviceLoaderRef() {
  static LuaModule::DeviceLoader loader;
  return loader;
}

LuaModule::EnvironmentHook& EnvironmentHookRef() {
  static LuaModule::EnvironmentHook hook;
  return hook;
}

int& ManagedCollectionsRef() {
  static int n = 0;
  return n;
}

bool IsWindowsOrMacEditor() {
  auto p = platform::DeviceProfile::Current().platform;
  return p == platform::RuntimePlatform::WindowsEditor || p == platform::RuntimePlatform::OSXEditor;
}

// An empty "Bootstrap" would launch nothing and look like a clean start.
std::optional<std::string> RefuseEmptyBootstrap(const std::string& path, std::optional<std::string> bytes,
                                                const std::string& source) {
  if (bytes && bytes->empty() && path == "Bootstrap.lua") {
    platform::Debug::LogError("Lua module \"Bootstrap\" is empty: " + source);
    return std::nullopt;
  }
  return bytes;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
    s.replace(pos, from.size(), to);
}

template <class D, class... A>
void CallIfBound(const D& d, A... args) {
  if (d) d(args...);
}

}  // namespace

const std::vector<std::string>& LuaModule::luaFilePath() {
  static const std::vector<std::string> paths = {
      "Assets/Game/Scripts/LuaScripts/Shared",
      "Assets/Engine/Scripts/LuaScripts/Engine",
      "Assets/Game/Scripts/LuaScripts/Game",
      "Assets/Game/Scripts/LuaScripts/Local",
  };
  return paths;
}

void LuaModule::SetProjectRoot(std::filesystem::path root) { ProjectRootRef() = std::move(root); }
const std::filesystem::path& LuaModule::ProjectRoot() { return ProjectRootRef(); }
void LuaModule::SetDeviceLoader(DeviceLoader loader) { DeviceLoaderRef() = std::move(loader); }
void LuaModule::SetEnvironmentHook(EnvironmentHook hook) { EnvironmentHookRef() = std::move(hook); }
int LuaModule::ManagedCollections() { return ManagedCollectionsRef(); }

LuaModule::~LuaModule() = default;

void LuaModule::LaunchLua() {
  CreateLua();
  bootstrapRan_ = false;
  Execution("Bootstrap");  // a module that cannot load or raises throws here
  bootstrapRan_ = true;
  InitLuaFunction();
}

void LuaModule::CreateLua() {
  // A still-current environment is retired first, so a restart never leaves
  // two live environments behind.
  if (_luaEnv) Retire(std::exchange(_luaEnv, nullptr));
  importCache.clear();

  auto env = std::make_shared<platform::lua::LuaEnv>();
  // Lua 5.4 keeps the step multiplier as value/4 in one byte: the wanted
  // 10,000 would wrap, so it is clamped to the largest storable value.
  env->SetGCStepMultiplier(10000);
  env->SetGCPause(100);
  env->RestartGC();
  env->AddLoader([this](std::string& path) { return CustomLoader(path); });
  ExtensionBuildIn::AddExt(env->State());
  if (EnvironmentHookRef()) EnvironmentHookRef()(env->State());
  _luaEnv = std::move(env);
}

void LuaModule::Retire(std::shared_ptr<platform::lua::LuaEnv> old) {
  DisableLua();
  old->Tick();
  // Disposed at the end of the frame: the launch may run inside a call from
  // the old environment's own scripts.
  retiring_.push_back(old);
  if (gameObject() && gameObject()->activeInHierarchy() && !StartCoroutine(DisposeAtEndOfFrame(old))) {
    old->Dispose();
  }
}

platform::Routine LuaModule::DisposeAtEndOfFrame(std::shared_ptr<platform::lua::LuaEnv> env) {
  co_yield platform::WaitForEndOfFrame{};
  env->Dispose();
}

std::optional<std::string> LuaModule::CustomLoader(std::string& filePath) {
  std::string path = filePath;
  ReplaceAll(path, ".", "/");
  path += ".lua";
  filePath = path;

  bool device = !IsWindowsOrMacEditor() || EngineSetting::Inst()->UsedAssetBundle();
  if (device) {
    // The binding layer's own module comes from the environment's preload.
    if (path == "util.lua") return std::nullopt;
    std::string rel = path;
    ReplaceAll(rel, "\\", "/");
    ReplaceAll(rel, ".lua", "");
    std::optional<std::string> bytes;
    if (DeviceLoaderRef()) bytes = DeviceLoaderRef()("Luac/" + rel);
    if (!bytes) platform::Debug::LogError("未找到Lua文件：" + rel);
    return RefuseEmptyBootstrap(path, std::move(bytes), "Luac/" + rel);
  }

  std::optional<std::filesystem::path> found;
  for (const auto& folder : luaFilePath()) {
    auto candidate = ProjectRoot() / folder / path;
    if (platform::Files::FileExists(candidate)) found = candidate;  // the last folder wins
  }
  if (found) {
    auto bytes = platform::Files::ReadAllBytes(*found);
    if (bytes) return RefuseEmptyBootstrap(path, std::string(bytes->begin(), bytes->end()), found->string());
  }
  if (path != "emmy_core.lua") platform::Debug::LogError("未找到Lua文件：" + path);
  return std::nullopt;
}

void LuaModule::InitLuaFunction() {
  if (!_luaEnv) return;
  auto& env = *_luaEnv;
  OnApplicationFocusAction = env.GetGlobal<FuncBool>("GlobalApplicationFocus");
  OnApplicationPauseAction = env.GetGlobal<FuncBool>("GlobalApplicationPause");
  OnApplicationQuitAction = env.GetGlobal<Action>("GlobalApplicationQuit");
  OnGameUpdateAction = env.GetGlobal<Action>("GlobalUpdate");
  OnGameFixedUpdateAction = env.GetGlobal<Action>("GlobalFixedUpdate");
  OnGameLateUpdateAction = env.GetGlobal<Action>("GlobalLateUpdate");
  OnGameDebugAction = env.GetGlobal<Action>("OpenDebugLua");
  OnFinishHotUpdate = env.GetGlobal<Action>("GlobalFinishHotUpdate");
  OnSetLoadingPercent = env.GetGlobal<LoadingPercentAction>("GlobalLoadingPercent");
}

void LuaModule::DisableLua() {
  OnApplicationFocusAction = nullptr;
  OnApplicationPauseAction = nullptr;
  OnApplicationQuitAction = nullptr;
  OnGameUpdateAction = nullptr;
  OnGameFixedUpdateAction = nullptr;
  OnGameLateUpdateAction = nullptr;
  OnGameDebugAction = nullptr;
  OnFinishHotUpdate = nullptr;
  OnSetLoadingPercent = nullptr;
}

bool LuaModule::GlobalsBound() const {
  return OnApplicationFocusAction || OnApplicationPauseAction || OnApplicationQuitAction || OnGameUpdateAction ||
         OnGameFixedUpdateAction || OnGameLateUpdateAction || OnGameDebugAction || OnFinishHotUpdate ||
         OnSetLoadingPercent;
}

platform::Routine LuaModule::DisposeLua() {
  return DisposeSequence(std::static_pointer_cast<LuaModule>(shared_from_this()));
}

platform::Routine LuaModule::DisposeSequence(std::shared_ptr<LuaModule> self) {
  auto old = std::exchange(self->_luaEnv, nullptr);
  self->DisableLua();
  // With no environment (a second re-entry in the same frame) there is
  // nothing to tick or dispose.
  if (!old) co_return;
  self->importCache.clear();
  old->Tick();
  co_yield platform::WaitForEndOfFrame{};
  old->Dispose();
  co_yield platform::WaitForSeconds{0.2f};
  ++ManagedCollectionsRef();  // no managed heap here; the hook only counts
}

std::vector<LuaValue> LuaModule::RequireChunk(const std::string& name) {
  if (!_luaEnv) throw platform::lua::ScriptError("no Lua environment");
  LuaFunction chunk = _luaEnv->LoadString(kRequireChunk, "chunk");
  return chunk.Call(name);
}

LuaValue LuaModule::Execution(const std::string& script) {
  auto results = RequireChunk(script);
  return results.empty() ? LuaValue() : results.front();
}

LuaValue LuaModule::CallScript(const std::string& path) {
  auto results = RequireChunk(path);
  // require gives one or two values; anything else comes back as the array.
  if (results.size() == 1 || results.size() == 2) return results.front();
  LuaTable array = _luaEnv->NewTable();
  for (size_t i = 0; i < results.size(); ++i) array.Set(static_cast<int64_t>(i + 1), results[i]);
  return LuaValue(array);
}

LuaValue LuaModule::Import(const std::string& fileName) {
  auto it = importCache.find(fileName);
  if (it != importCache.end()) return it->second;
  LuaValue v = CallScript(fileName);
  importCache.emplace(fileName, v);
  return v;
}

LuaTable LuaModule::CreateByNew(const std::string& luaPath, const LuaValue& target) {
  LuaValue cls = Import(luaPath);
  const LuaTable* table = cls.If<LuaTable>();
  if (!table) {
    platform::Debug::LogError("LuaModule CreateByNew failed: " + luaPath);
    throw platform::lua::ScriptError("LuaModule CreateByNew failed: " + luaPath);
  }
  auto ctor = table->Get<LuaFunction>("New");
  if (ctor.IsNull()) throw platform::lua::ScriptError(luaPath + ": class table has no function New");
  auto results = ctor.Call(target);
  if (results.empty()) throw platform::lua::ScriptError(luaPath + ": New returned nothing");
  if (const LuaTable* obj = results.front().If<LuaTable>()) return *obj;
  return LuaTable();
}

std::shared_ptr<LuaPeerTable> LuaModule::CreatePeerTable(const std::string& luaPath, const LuaValue& target) {
  return std::make_shared<LuaPeerTable>(CreateByNew(luaPath, target));
}

std::shared_ptr<LuaPeerTable> LuaModule::GetPeerTable(const LuaValue& o, const LuaValue& gCom,
                                                      const std::string& url) {
  const LuaTable* table = o.If<LuaTable>();
  if (!table) return nullptr;
  auto extend = table->GetInPath<LuaFunction>("Extend");
  if (extend.IsNull()) throw platform::lua::ScriptError("GetPeerTable: no function at \"Extend\"");
  auto results = extend.Call(gCom, url);
  if (!results.empty())
    if (const LuaTable* t = results.front().If<LuaTable>()) return std::make_shared<LuaPeerTable>(*t);
  return std::make_shared<LuaPeerTable>();
}

double LuaModule::TotalMemory() const {
  if (!platform::DeviceProfile::Current().isPlaying || !_luaEnv) return 0;
  return _luaEnv->MemoryKB();
}

void LuaModule::GameDebug() { CallIfBound(OnGameDebugAction); }
void LuaModule::FinishHotUpdate() { CallIfBound(OnFinishHotUpdate); }
void LuaModule::SetLoadingPercent(float percent, int64_t finishedSize, int64_t totalSize) {
  CallIfBound(OnSetLoadingPercent, percent, finishedSize, totalSize);
}

void LuaModule::Update() {
  struct TickGuard {
    LuaModule* self;
    // Runs also when GlobalUpdate raised; the tick itself never throws.
    ~TickGuard() {
      if (!self->_luaEnv) return;
      float now = platform::Time::time();
      if (now - self->lastGCTime > GCInterval) {
        try {
          self->_luaEnv->Tick();
        } catch (const std::exception& e) {
          platform::Debug::LogError(e.what());
        }
        self->lastGCTime = now;
      }
    }
  } guard{this};
  CallIfBound(OnGameUpdateAction);
}

void LuaModule::FixedUpdate() { CallIfBound(OnGameFixedUpdateAction); }
void LuaModule::LateUpdate() { CallIfBound(OnGameLateUpdateAction); }
void LuaModule::OnApplicationFocus(bool focus) { CallIfBound(OnApplicationFocusAction, focus); }
void LuaModule::OnApplicationPause(bool pause) { CallIfBound(OnApplicationPauseAction, pause); }

void LuaModule::OnApplicationQuit() {
  CallIfBound(OnApplicationQuitAction);
  if (_luaEnv) StartCoroutine(DisposeLua());
}

void LuaModule::OnDestroy() {
  // The host is gone: nothing can drive its environments any more.
  DisableLua();
  for (auto& env : retiring_) env->Dispose();
  retiring_.clear();
  if (_luaEnv) std::exchange(_luaEnv, nullptr)->Dispose();
  importCache.clear();
  SingletonMono<LuaModule>::OnDestroy();
}

}  // namespace Quor

