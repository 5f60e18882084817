#include "input/GestureListener.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(QuorInputGestureListener) {
  using Quor::Input::GestureListener;
  using platform::RaycastHit;
  Class<GestureListener>("Quor.Input.GestureListener")
      .StaticProperty("Inst", [] { return GestureListener::Inst(); })
      .Static("Init", &GestureListener::Init)
      .Static("Destroy", &GestureListener::Destroy)
      .Static("GetObjectAt", &GestureListener::GetObjectAt, Defaults(false))
      .Method("GetRecognizer", &GestureListener::GetRecognizer)
      .Method("SetThisEnable", &GestureListener::SetThisEnable)
      .Method("AllowUIDetection", &GestureListener::AllowUIDetection)
      .Method("SetUIMode", &GestureListener::SetUIMode)
      .Method("AddTouchCamera", &GestureListener::AddTouchCamera, Defaults(false))
      .Method("RemoveTouchCamera", &GestureListener::RemoveTouchCamera)
      .Method("SetAutoSelect", &GestureListener::SetAutoSelect)
      .Method("Set2DPickAbleLayers", &GestureListener::Set2DPickAbleLayers)
      .Method("Set3DPickAbleLayers", &GestureListener::Set3DPickAbleLayers)
      .Method("SetLongTapTime", &GestureListener::SetLongTapTime)
      .Method("SetDoubleTapTime", &GestureListener::SetDoubleTapTime)
      .Method("Set2FingersGestureSwitch", &GestureListener::Set2FingersGestureSwitch)
      .Method("SetPinchSwitch", &GestureListener::SetPinchSwitch)
      .Method("SetTwistSwitch", &GestureListener::SetTwistSwitch)
      .Method("Set2FingersSwipeSwitch", &GestureListener::Set2FingersSwipeSwitch)
      // ok, hit = listener:Raycast(ray [, maxDistance, layerMask])
      .Method("Raycast",
              [](const GestureListener& g, const platform::Ray& ray, float maxDistance, int layerMask,
                 RaycastHit& hit) { return g.Raycast(ray, maxDistance, layerMask, hit); },
              Defaults(platform::Physics::kInfinity, platform::Physics::kDefaultRaycastLayers, RaycastHit{}))
      .Method("InitDelegate", &GestureListener::InitDelegate)
      .Field("enableLog", &GestureListener::enableLog)
      .Event("OnPinchEvent", &GestureListener::OnPinchEvent)
      .Event("OnPinchInEvent", &GestureListener::OnPinchInEvent)
      .Event("OnPinchOutEvent", &GestureListener::OnPinchOutEvent)
      .Event("OnPinchEndEvent", &GestureListener::OnPinchEndEvent)
      .Event("OnLongTapEndEvent", &GestureListener::OnLongTapEndEvent)
      .Event("OnSwipe2FingersStartEvent", &GestureListener::OnSwipe2FingersStartEvent)
      .Event("OnSwipe2FingersEvent", &GestureListener::OnSwipe2FingersEvent)
      .Event("OnSwipe2FingersEndEvent", &GestureListener::OnSwipe2FingersEndEvent)
      .Event("OnTouchStart2FingersEvent", &GestureListener::OnTouchStart2FingersEvent)
      .Event("OnTouchEnd2FingersEvent", &GestureListener::OnTouchEnd2FingersEvent)
      .Event("OnCancelEvent", &GestureListener::OnCancelEvent)
      .Event("OnCancel2FingersEvent", &GestureListener::OnCancel2FingersEvent)
      .Event("OnDragStartEvent", &GestureListener::OnDragStartEvent)
      .Event("OnDragEvent", &GestureListener::OnDragEvent)
      .Event("OnSimpleTapEvent", &GestureListener::OnSimpleTapEvent)
      .Event("OnDoubleTapEvent", &GestureListener::OnDoubleTapEvent)
      .Event("OnLongTapStartEvent", &GestureListener::OnLongTapStartEvent)
      .Event("OnTouchStartEvent", &GestureListener::OnTouchStartEvent)
      .Event("OnTouchDownEvent", &GestureListener::OnTouchDownEvent)
      .Event("OnTouchUpEvent", &GestureListener::OnTouchUpEvent)
      .Event("OnSwipeStartEvent", &GestureListener::OnSwipeStartEvent)
      .Event("OnSwipeEvent", &GestureListener::OnSwipeEvent)
      .Event("OnSwipeEndEvent", &GestureListener::OnSwipeEndEvent)
      .Event("OnDragEndEvent", &GestureListener::OnDragEndEvent)
      .Event("OnLongTapEvent", &GestureListener::OnLongTapEvent)
      .Event("OnOverUIElementEvent", &GestureListener::OnOverUIElementEvent)
      .Event("OnUIElementTouchUpEvent", &GestureListener::OnUIElementTouchUpEvent)
      .Event("OnLateUpdate", &GestureListener::OnLateUpdate);
}
