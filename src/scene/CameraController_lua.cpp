#include "platform/Camera.h"
#include "platform/lua/LuaBind.h"
#include "scene/CameraController.h"

QUOR_LUA_BINDING(CameraController) {
  Class<CameraController>("CameraController")
      .Field("actionSpeed", &CameraController::actionSpeed)
      .Field("rayDistance", &CameraController::rayDistance)
      .Field("enemyLayerMask", &CameraController::enemyLayerMask)
      .Field("terrainLayerMask", &CameraController::terrainLayerMask)
      .Field("defaultZoom", &CameraController::defaultZoom)
      .Field("cam", &CameraController::cam)
      .Method("RegisterHitEnemy", &CameraController::RegisterHitEnemy)
      .Method("RegisterHitTerrain", &CameraController::RegisterHitTerrain)
      .Method("ChangeTouchRotateEnable", &CameraController::ChangeTouchRotateEnable)
      .Method("ChangeTouchMoveEnable", &CameraController::ChangeTouchMoveEnable)
      .Method("ChangeTouchZoomEnable", &CameraController::ChangeTouchZoomEnable)
      .Method("PosChangeEnable", &CameraController::PosChangeEnable)
      .Method("GetCurZoom", &CameraController::GetCurZoom)
      .Method("CameraZoom", &CameraController::CameraZoom)
      .Method("SetCamAngle", &CameraController::SetCamAngle)
      .Method("GetCamAngle", &CameraController::GetCamAngle)
      .Method("CameraLookAt", &CameraController::CameraLookAt, Defaults(0.3f))
      .Method("ResetCamCenter", &CameraController::ResetCamCenter)
      .Method("SetAutoRotate", &CameraController::SetAutoRotate)
      .Method("ShakeCamera", &CameraController::ShakeCamera)
      .Method("StopShack", &CameraController::StopShack)
      .Method("UpdateCamPos", &CameraController::UpdateCamPos)
      .Method("UpdateViewSize", &CameraController::UpdateViewSize);
}
