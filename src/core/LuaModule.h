#pragma once
// The single Lua environment of the application: created with fixed
// collector settings and the custom module loader, runs "Bootstrap", binds
// the global Lua functions and calls them from the frame, physics, late
// frame, focus, pause and quit notifications.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/LuaPeerTable.h"
#include "core/SingletonMono.h"
#include "platform/Delegate.h"
#include "platform/Routine.h"
#include "platform/lua/LuaBind.h"

namespace Quor {

class LuaModule : public SingletonMono<LuaModule> {
  QUOR_OBJECT(Quor::LuaModule, "Quor.LuaModule", SingletonMono<LuaModule>)
 public:
  using Action = platform::Delegate<void()>;
  using FuncBool = platform::Delegate<void(bool)>;
  using LoadingPercentAction = platform::Delegate<void(float, int64_t, int64_t)>;
  using LuaValue = platform::lua::LuaValue;

  // The editor's source folders, searched in this order (the last match wins).
  static const std::vector<std::string>& luaFilePath();
  // Folder the editor's source folders are relative to (the game folder).
  static void SetProjectRoot(std::filesystem::path root);
  static const std::filesystem::path& ProjectRoot();
  // Device mode reads "Luac/" + module path through the resource front end;
  // it installs itself here. Without it every device lookup fails.
  using DeviceLoader = std::function<std::optional<std::string>(const std::string& assetPath)>;
  static void SetDeviceLoader(DeviceLoader loader);
  // Called with every new environment's state before any script runs in it
  // (the host's run guard sets its debug hook here); empty: nothing.
  using EnvironmentHook = std::function<void(lua_State*)>;
  static void SetEnvironmentHook(EnvironmentHook hook);

  ~LuaModule() override;

  std::shared_ptr<platform::lua::LuaEnv> LuaEnv() const { return _luaEnv; }

  void LaunchLua();
  // Whether the last launch loaded and ran "Bootstrap" without an error.
  bool BootstrapRan() const { return bootstrapRan_; }
  void InitLuaFunction();
  void DisableLua();
  // The dispose sequence; the caller runs the routine.
  platform::Routine DisposeLua();

  LuaValue Execution(const std::string& script);
  LuaValue CallScript(const std::string& path);
  LuaValue Import(const std::string& fileName);
  platform::lua::LuaTable CreateByNew(const std::string& luaPath, const LuaValue& target);
  std::shared_ptr<LuaPeerTable> CreatePeerTable(const std::string& luaPath, const LuaValue& target);
  std::shared_ptr<LuaPeerTable> GetPeerTable(const LuaValue& o, const LuaValue& gCom, const std::string& url);
  // Kilobytes in use; 0 when not playing or no environment.
  double TotalMemory() const;

  void GameDebug();
  void FinishHotUpdate();
  void SetLoadingPercent(float percent, int64_t finishedSize, int64_t totalSize);

  static constexpr float GCInterval = 60;
  float lastGCTime = 0;

  // Tests: how many managed-heap collections the dispose sequence ran.
  static int ManagedCollections();
  bool GlobalsBound() const;

 protected:
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void CreateLua();
  void Retire(std::shared_ptr<platform::lua::LuaEnv> old);
  std::optional<std::string> CustomLoader(std::string& filePath);
  std::vector<LuaValue> RequireChunk(const std::string& name);
  static platform::Routine DisposeAtEndOfFrame(std::shared_ptr<platform::lua::LuaEnv> env);
  static platform::Routine DisposeSequence(std::shared_ptr<LuaModule> self);

  std::shared_ptr<platform::lua::LuaEnv> _luaEnv;
  std::vector<std::shared_ptr<platform::lua::LuaEnv>> retiring_;

  Action OnGameUpdateAction;
  Action OnGameFixedUpdateAction;
  Action OnGameLateUpdateAction;
  Action OnGameDebugAction;
  Action OnFinishHotUpdate;
  Action OnApplicationQuitAction;
  LoadingPercentAction OnSetLoadingPercent;
  FuncBool OnApplicationFocusAction;
  FuncBool OnApplicationPauseAction;

  std::unordered_map<std::string, LuaValue> importCache;
  bool bootstrapRan_ = false;
};

}  // namespace Quor
