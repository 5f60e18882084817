#pragma once
// The scene camera rig. The component sits on the pivot the player looks
// at; its child camera `cam` sits on a line between two local positions
// chosen by a 0-100 zoom and always looks at the pivot. Drags rotate or pan
// the rig and coast out after release; the wheel and pinches zoom with an
// elastic return into 0-100; taps become physics picks handed to the
// scripts. The scripts can also shake the camera, glide the rig, tween the
// zoom and set the pitch.

#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/Physics.h"

namespace platform {
class Camera;
class GameObject;
class Tween;
}  // namespace platform

class CameraController : public platform::MonoBehaviour {
  QUOR_OBJECT(CameraController, "CameraController", platform::MonoBehaviour)
 public:
  using HitsCallback = platform::Delegate<void(std::vector<platform::RaycastHit>)>;
  static void Describe(platform::TypeBuilder<CameraController>& b);

  ~CameraController() override;

  platform::Vector3 lastMousePosition{0};
  float actionSpeed = 1;
  HitsCallback hitEnemyCall;
  HitsCallback hitTerrainCall;
  float rayDistance = 1000;
  int enemyLayerMask = 0;
  int terrainLayerMask = 0;
  bool autoRotate = false;
  float autoRotateSpeed = 0.1f;
  float zoomSpeed = 2;
  float maxTouchZoom = 130;
  float minTouchZoom = 50;
  float defaultZoom = 80;
  float inertiaTime = 2;
  float inertiaSpeed = 2;
  float minZoomViewSize = 20;
  float maxZoomViewSize = 22;
  platform::Vector3 minZoomPos{0, -30, 30};
  platform::Vector3 maxZoomPos{0, -80, 120};
  platform::Vector3 camMoveMinPos{0};
  platform::Vector3 camMoveMaxPos{0};
  float _zoomTime = 0;
  float _zoomDuration = 0;
  float _startZoom = 0;
  float _endZoom = 0;
  float initialFingerDistance = 0;
  bool _touch_rotate_enabled = true;
  bool _touch_move_enabled = false;
  bool _touch_zoom_enabled = false;
  bool _update_pos = true;
  bool _shaking = false;
  bool _isRunning = false;
  float _currentRotateSpeedX = 0;
  float _currentRotateSpeedY = 0;
  platform::Vector3 _preMousePos{0};
  float _rotateEndTime = 0;
  float _curZoom = 0;
  platform::Vector3 _shakePosition{0};
  float _pressed_ts = 0;
  std::shared_ptr<platform::Camera> cam;
  bool _is_click = false;
  std::shared_ptr<platform::GameObject> _click_hit;

  void RegisterHitEnemy(HitsCallback callback, bool is_click);
  void RegisterHitTerrain(HitsCallback callback);
  void ChangeTouchRotateEnable(bool enable) { _touch_rotate_enabled = enable; }
  void ChangeTouchMoveEnable(bool enable) { _touch_move_enabled = enable; }
  void ChangeTouchZoomEnable(bool enable) { _touch_zoom_enabled = enable; }
  // While off, zoom changes leave the camera's position alone (the view
  // size still follows).
  void PosChangeEnable(bool enable) { _update_pos = enable; }

  float GetCurZoom() const { return _curZoom; }
  // dur 0: at once; otherwise a linear tween over dur seconds of unscaled
  // time, replacing a running one.
  void CameraZoom(float dur, float zoom);
  // The rig's world Euler x (pitch), y and z kept.
  void SetCamAngle(float angle);
  float GetCamAngle() const;

  // Ends a shake, then glides the rig to pos over ts seconds of game time.
  void CameraLookAt(platform::Vector3 pos, float ts = 0.3f);
  // Places the rig at pos and re-aims the camera; the zoom is not applied.
  void ResetCamCenter(platform::Vector3 pos, float zoom);
  void SetAutoRotate(bool enabled, float speed);
  // Ignored while a shake runs.
  void ShakeCamera(float shakeDuration, platform::Vector3 shakeStrength, int shakeVibrato, float shakeRandomness);
  void StopShack();

  void UpdateCamPos();
  void UpdateViewSize();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PickEnemy();
  void HandleDrag();
  void Coast();
  void AutoRotateStep();
  void Wheel();
  void Pinch();
  void ElasticLimit();
  void ZoomTween();
  void PanBy(float x, float z);
  void Placed();
  bool CamReady(const char* what);
  bool PointerOverUI() const;
  std::vector<platform::RaycastHit> CastFromPointer(int layerMask);

  bool camMissingLogged_ = false;
  float shakeZoom_ = 0;  // _curZoom when the shake began
  std::shared_ptr<platform::Tween> moveTween_;
};
