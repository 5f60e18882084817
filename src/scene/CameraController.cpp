#include "scene/CameraController.h"

#include <algorithm>
#include <cmath>

#include "core/utils/EngineUtils.h"
#include "platform/Camera.h"
#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/Tween.h"
#include "platform/TweenShortcuts.h"
#include "platform/ui/EventSystem.h"

using platform::Input;
using platform::RaycastHit;
using platform::Time;
using platform::Vector3;
namespace EngineMath = platform::EngineMath;

namespace {

constexpr Vector3 kZero{0, 0, 0};

bool IsZero(Vector3 v) { return EngineMath::VectorEquals(v, kZero); }

float Clamp(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace

void CameraController::Describe(platform::TypeBuilder<CameraController>& b) {
  b.Field("lastMousePosition", &CameraController::lastMousePosition)
      .Field("actionSpeed", &CameraController::actionSpeed)
      .Field("rayDistance", &CameraController::rayDistance)
      .Field("enemyLayerMask", &CameraController::enemyLayerMask)
      .Field("terrainLayerMask", &CameraController::terrainLayerMask)
      .Field("autoRotate", &CameraController::autoRotate)
      .Field("autoRotateSpeed", &CameraController::autoRotateSpeed)
      .Field("zoomSpeed", &CameraController::zoomSpeed)
      .Field("maxTouchZoom", &CameraController::maxTouchZoom)
      .Field("minTouchZoom", &CameraController::minTouchZoom)
      .Field("defaultZoom", &CameraController::defaultZoom)
      .Field("inertiaTime", &CameraController::inertiaTime)
      .Field("inertiaSpeed", &CameraController::inertiaSpeed)
      .Field("minZoomViewSize", &CameraController::minZoomViewSize)
      .Field("maxZoomViewSize", &CameraController::maxZoomViewSize)
      .Field("minZoomPos", &CameraController::minZoomPos)
      .Field("maxZoomPos", &CameraController::maxZoomPos)
      .Field("camMoveMinPos", &CameraController::camMoveMinPos)
      .Field("camMoveMaxPos", &CameraController::camMoveMaxPos)
      .Field("cam", &CameraController::cam);
}

CameraController::~CameraController() = default;

void CameraController::RegisterHitEnemy(HitsCallback callback, bool is_click) {
  hitEnemyCall = std::move(callback);
  _is_click = is_click;
}

void CameraController::RegisterHitTerrain(HitsCallback callback) { hitTerrainCall = std::move(callback); }

bool CameraController::CamReady(const char* what) {
  if (!platform::IsNull(cam)) return true;
  if (!camMissingLogged_) {
    camMissingLogged_ = true;
    platform::Debug::LogError(std::string("CameraController.") + what + ": cam is not set", this);
  }
  return false;
}

bool CameraController::PointerOverUI() const {
  // No event system means no UI to be over.
  if (!platform::EventSystem::current()) return false;
  Vector3 p = Input::mousePosition();
  return Quor::Utils::EngineUtils::IsPointerOverUIObject(platform::Vector2(p.x, p.y));
}

std::vector<RaycastHit> CameraController::CastFromPointer(int layerMask) {
  if (!CamReady("pick")) return {};
  return platform::Physics::RaycastAll(cam->ScreenPointToRay(Input::mousePosition()), rayDistance, layerMask);
}

// ---- placement ----

void CameraController::UpdateCamPos() {
  if (!_update_pos || !CamReady("UpdateCamPos")) return;
  auto ct = cam->transform();
  ct->SetLocalPosition(minZoomPos + (maxZoomPos - minZoomPos) * _curZoom / 100.0f);
  ct->LookAt(transform()->position());
}

void CameraController::UpdateViewSize() {
  if (!CamReady("UpdateViewSize")) return;
  float size = minZoomViewSize + (maxZoomViewSize - minZoomViewSize) * _curZoom / 100.0f;
  if (cam->orthographic) cam->orthographicSize = size;
  else cam->fieldOfView = size;
}

void CameraController::Placed() {
  UpdateCamPos();
  UpdateViewSize();
}

void CameraController::Start() {
  _curZoom = defaultZoom;
  Placed();
}

// ---- per frame ----

void CameraController::Update() {
  PickEnemy();
  if (_touch_rotate_enabled || _touch_move_enabled) {
    HandleDrag();
    Coast();
    if (_touch_rotate_enabled) AutoRotateStep();
  }
  if (_touch_zoom_enabled && !_shaking) {
    Wheel();
    Pinch();
    ElasticLimit();
  }
  ZoomTween();
}

void CameraController::PickEnemy() {
  const bool pressed = Input::GetMouseButtonDown(0);
  // A press always starts a fresh click: an object from an earlier press
  // must not match this release.
  if (_is_click && pressed) _click_hit = nullptr;
  if (Input::touchCount() == 2 || PointerOverUI()) return;
  if (pressed) {
    auto hits = CastFromPointer(enemyLayerMask);
    if (!hits.empty() && hitEnemyCall) {
      if (_is_click) _click_hit = hits[0].gameObject();
      else hitEnemyCall(hits);
    }
  }
  if (_is_click && Input::GetMouseButtonUp(0) && _pressed_ts < 0.5) {
    auto hits = CastFromPointer(enemyLayerMask);
    if (!hits.empty() && hitEnemyCall && _click_hit && hits[0].gameObject() == _click_hit) {
      _click_hit = nullptr;
      hitEnemyCall(hits);
    }
  }
}

void CameraController::PanBy(float x, float z) {
  auto t = transform();
  t->Translate(Vector3(x, 0, z), platform::Space::Self);
  Vector3 p = t->position();
  p.x = Clamp(p.x, camMoveMinPos.x, camMoveMaxPos.x);
  p.z = Clamp(p.z, camMoveMinPos.z, camMoveMaxPos.z);
  t->SetPosition(p);
}

void CameraController::HandleDrag() {
  const bool pressed = Input::GetMouseButtonDown(0);
  if (PointerOverUI()) {
    // The baseline still resets, so the next drag off the UI starts clean.
    if (pressed) {
      _pressed_ts = 0;
      _preMousePos = lastMousePosition = kZero;
    }
    return;
  }
  if (Input::touchCount() == 2) {
    lastMousePosition = kZero;
    return;
  }
  const float dt = Time::deltaTime();
  if (pressed) {
    _pressed_ts = 0;
    _preMousePos = lastMousePosition = kZero;
  } else if (Input::GetMouseButton(0)) {
    _pressed_ts += dt;
    Vector3 pos = Input::mousePosition();
    if (IsZero(lastMousePosition)) lastMousePosition = pos;
    float dx = pos.x - lastMousePosition.x;
    float dy = pos.y - lastMousePosition.y;
    lastMousePosition = pos;
    if (_touch_rotate_enabled) {
      if (dx != 0) {
        transform()->Rotate(Vector3(0, dx * dt * actionSpeed, 0), platform::Space::Self);
        _isRunning = true;
      }
    } else if (_touch_move_enabled) {
      if (dx != 0 || dy != 0) {
        PanBy(-dx * actionSpeed * dt, -dy * actionSpeed * dt);
        _isRunning = true;
      }
    }
  }
  if (Input::GetMouseButtonUp(0)) {
    lastMousePosition = kZero;
    _isRunning = false;
    _rotateEndTime = Time::time() + inertiaTime;
    if (_pressed_ts <= 0.3) {
      auto hits = CastFromPointer(terrainLayerMask);
      if (!hits.empty() && hitTerrainCall) hitTerrainCall(hits);
    }
    _pressed_ts = 0;
  }
}

void CameraController::Coast() {
  const float dt = Time::deltaTime();
  if (_isRunning) {
    if (_pressed_ts > 0.2) {
      Vector3 pos = Input::mousePosition();
      if (IsZero(_preMousePos)) _preMousePos = pos;
      _currentRotateSpeedX = (pos.x - _preMousePos.x) * inertiaSpeed;
      _currentRotateSpeedY = (pos.y - _preMousePos.y) * inertiaSpeed;
      _preMousePos = pos;
    } else {
      _currentRotateSpeedX = 0;
      _currentRotateSpeedY = 0;
    }
    return;
  }
  if (_currentRotateSpeedX == 0 && _currentRotateSpeedY == 0) return;
  float f = 1 - std::max((_rotateEndTime - Time::time()) / inertiaTime, 0.0f);
  f = Clamp(f, 0, 1);
  if (_currentRotateSpeedX != 0) _currentRotateSpeedX = EngineMath::Lerp(_currentRotateSpeedX, 0, f);
  if (_currentRotateSpeedY != 0) _currentRotateSpeedY = EngineMath::Lerp(_currentRotateSpeedY, 0, f);
  if (_touch_rotate_enabled)
    transform()->Rotate(Vector3(0, _currentRotateSpeedX * dt, 0), platform::Space::Self);
  if (_touch_move_enabled && (_currentRotateSpeedX != 0 || _currentRotateSpeedY != 0))
    PanBy(-_currentRotateSpeedX * dt, -_currentRotateSpeedY * dt);
}

void CameraController::AutoRotateStep() {
  if (!autoRotate || Input::GetMouseButtonDown(0) || Input::GetMouseButton(0)) return;
  transform()->Rotate(Vector3(0, Time::deltaTime() * autoRotateSpeed, 0), platform::Space::Self);
}

void CameraController::Wheel() {
  float axis = Input::GetAxis(Input::kScrollWheelAxis);
  if (axis == 0 || std::isnan(axis)) return;
  _curZoom = Clamp(_curZoom - axis * zoomSpeed, minTouchZoom, maxTouchZoom);
  Placed();
}

void CameraController::Pinch() {
  if (Input::touchCount() != 2) return;
  auto a = Input::GetTouch(0), b = Input::GetTouch(1);
  if (b.phase == platform::TouchPhase::Began) initialFingerDistance = glm::distance(a.position, b.position);
  if (a.phase == platform::TouchPhase::Moved && b.phase == platform::TouchPhase::Moved) {
    float d = glm::distance(a.position, b.position);
    float delta = d - initialFingerDistance;
    initialFingerDistance = d;
    delta = Clamp(delta, -0.2f, 0.2f);
    _curZoom = Clamp(_curZoom - delta * zoomSpeed, minTouchZoom, maxTouchZoom);
    Placed();
  }
}

void CameraController::ElasticLimit() {
  const float dt = Time::deltaTime();
  if (_curZoom > 100) {
    _curZoom += dt * -10;
    Placed();
  } else if (_curZoom < 0) {
    _curZoom += dt * 10;
    Placed();
  }
}

void CameraController::ZoomTween() {
  if (_zoomDuration == 0) return;
  _zoomTime += Time::unscaledDeltaTime();
  float t = Clamp(_zoomTime / _zoomDuration, 0, 1);
  _curZoom = _startZoom + (_endZoom - _startZoom) * t;
  Placed();
  if (_zoomTime >= _zoomDuration) {
    _zoomDuration = 0;
    _curZoom = _endZoom;
    Placed();
  }
}

// ---- script operations ----

void CameraController::CameraZoom(float dur, float zoom) {
  if (dur == 0) {
    _zoomDuration = 0;
    _curZoom = zoom;
    Placed();
    return;
  }
  _zoomTime = 0;
  _zoomDuration = dur;
  _startZoom = _curZoom;
  _endZoom = zoom;
}

void CameraController::SetCamAngle(float angle) {
  auto t = transform();
  Vector3 e = t->eulerAngles();
  e.x = angle;
  t->SetEulerAngles(e);
}

float CameraController::GetCamAngle() const { return transform()->eulerAngles().x; }

void CameraController::CameraLookAt(Vector3 pos, float ts) {
  StopShack();
  if (moveTween_) moveTween_->Kill(false);
  auto t = platform::DOMove(transform(), pos, ts);
  t->SetEase(platform::Ease::OutQuad);
  moveTween_ = t;
}

void CameraController::ResetCamCenter(Vector3 pos, float /*zoom*/) {
  transform()->SetPosition(pos);
  if (CamReady("ResetCamCenter")) cam->transform()->LookAt(transform()->position());
}

void CameraController::SetAutoRotate(bool enabled, float speed) {
  autoRotate = enabled;
  autoRotateSpeed = speed;
}

void CameraController::ShakeCamera(float shakeDuration, Vector3 shakeStrength, int shakeVibrato,
                                   float shakeRandomness) {
  if (_shaking) return;
  if (!CamReady("ShakeCamera")) return;
  _shaking = true;
  lastMousePosition = kZero;
  auto ct = cam->transform();
  _shakePosition = ct->localPosition();
  shakeZoom_ = _curZoom;

  // The shake targets the camera's transform; StopShack kills both.
  auto tw = platform::DOShakePosition(ct, shakeDuration, shakeStrength, shakeVibrato, shakeRandomness, false, true);
  if (!tw) return;
  std::weak_ptr<CameraController> weak = std::static_pointer_cast<CameraController>(shared_from_this());
  tw->OnComplete([weak] {
    if (auto s = weak.lock(); !platform::IsNull(s)) s->StopShack();
  });
}

void CameraController::StopShack() {
  if (!_shaking) return;
  _shaking = false;
  if (platform::IsNull(cam)) return;
  platform::Tweens::Kill(cam, false);
  platform::Tweens::Kill(cam->transform(), false);
  cam->transform()->SetLocalPosition(_shakePosition);
  // A zoom tween may have run during the shake: place for the zoom now.
  if (_update_pos && _curZoom != shakeZoom_) Placed();
}

void CameraController::OnDestroy() {
  if (moveTween_) moveTween_->Kill(false);
  moveTween_.reset();
}
