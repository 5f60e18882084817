#pragma once
// The start-up component on the root object of the first scene: sets up the
// settings, the Lua host and the resource managers, settles the language,
// opens the loading screen and launches the Lua game or runs the update
// check; also re-entry, the hand-over after a hot update and the restart.

#include <cstdint>
#include <memory>
#include <string>

#include "core/SingletonMono.h"
#include "platform/ComponentRegistry.h"
#include "platform/DeviceProfile.h"
#include "platform/Routine.h"

class EngineSetting;

namespace platform {
class Camera;
class Transform;
}  // namespace platform

namespace Quor {

class HotUpdateModule;

class Main : public SingletonMono<Main> {
  QUOR_OBJECT(Quor::Main, "Quor.Main", SingletonMono<Main>)
 public:
  static void Describe(platform::TypeBuilder<Main>& b);

  // Set when the scene is authored.
  std::shared_ptr<platform::GameObject> debug_root;
  std::shared_ptr<platform::Camera> ui_cam;
  std::shared_ptr<platform::Component> canvas;
  std::shared_ptr<platform::Transform> pool_root;
  platform::FullScreenMode fullScreenMode = platform::FullScreenMode::FullScreenWindow;

  static inline bool IronSourceTest = false;
  // The loading-screen facade; null: no loading screen, every use skipped.
  static inline std::shared_ptr<HotUpdateModule> UpdateModule;
  static inline std::shared_ptr<EngineSetting> engineSetting;
  static inline std::string thinkingappid;

  float update_size = 0;
  float update_start_ts = 0;
  float update_end_ts = 0;

  int SleepTimeout() const;
  void SetSleepTimeout(int value);
  void SetResolution(int width, int height, int preferredRefreshRate);
  void OnOffDebug(bool on_off);
  void GotoGame();
  void ReEnterLua();
  void FinishHotUpdate();
  void Restart();
  void SetLoadingPercent(float percent, int64_t finishedSize, int64_t totalSize);

  // The language rule: stored, else the device's, accepted only when
  // supported, else "en".
  static std::string ChooseLanguage();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static platform::Routine StartRoutine(std::shared_ptr<Main> self);
  static platform::Routine LaunchRoutine(std::shared_ptr<Main> self);
  static platform::Routine ReEnterRoutine(std::shared_ptr<Main> self);
  void InitLanguage();
  void Track(const std::string& event, const std::string& properties);

  std::string old_ver;
  float check_hot_update_ts = 0;
};

}  // namespace Quor
