#pragma once
// The publisher's logo splash: sizes "DorvishLogo" for the screen
// orientation (again whenever it changes), darkens the background in the
// dark variant, and loads "DorvishMobScene" three seconds of real time
// after it starts, so a time scale of 0 cannot hold the splash.

#include <memory>

#include "platform/DeviceProfile.h"
#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/SpriteAtlas.h"

namespace platform {
class GameObject;
}

class LogoZoom : public platform::MonoBehaviour {
  QUOR_OBJECT(LogoZoom, "LogoZoom", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<LogoZoom>& b);
  static constexpr const char* kNextScene = "DorvishMobScene";
  static constexpr float kDelaySeconds = 3;

  bool isDark = true;
  std::shared_ptr<platform::Sprite> darkSp;

  // The logo's size for a reference width and orientation.
  static platform::Vector2 LogoSize(int width, platform::ScreenOrientation orientation);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Resize();
  std::shared_ptr<platform::GameObject> logo;
  platform::ScreenOrientation orientation = platform::ScreenOrientation::Portrait;
  int width = 0;
};
