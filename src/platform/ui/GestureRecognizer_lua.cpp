#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/lua/LuaBind.h"
#include "platform/ui/GestureRecognizer.h"

// The gesture record the UI gesture events hand to the scripts, and the
// recogniser's settings.
QUOR_LUA_BINDING(GesturesGestureRecognizer) {
  using platform::Gesture;
  using platform::GestureRecognizer;
  Class<Gesture>("Gestures.Gesture")
      .Field("fingerIndex", &Gesture::fingerIndex)
      .Field("touchCount", &Gesture::touchCount)
      .Field("startPosition", &Gesture::startPosition)
      .Field("position", &Gesture::position)
      .Field("deltaPosition", &Gesture::deltaPosition)
      .Field("deltaTime", &Gesture::deltaTime)
      .Field("actionTime", &Gesture::actionTime)
      .Field("deltaPinch", &Gesture::deltaPinch)
      .Field("twistAngle", &Gesture::twistAngle)
      .Field("swipeVector", &Gesture::swipeVector)
      .Field("swipeLength", &Gesture::swipeLength)
      .Field("isOverGui", &Gesture::isOverGui)
      .Field("pickedObject", &Gesture::pickedObject)
      .Field("pickedCamera", &Gesture::pickedCamera)
      .Field("pickedUIElement", &Gesture::pickedUIElement);
  Class<GestureRecognizer>("Gestures.GestureRecognizer")
      .Field("enable", &GestureRecognizer::enable)
      .Field("allowUIDetection", &GestureRecognizer::allowUIDetection)
      .Field("enableUIMode", &GestureRecognizer::enableUIMode)
      .Field("autoSelect", &GestureRecognizer::autoSelect)
      .Field("enable2D", &GestureRecognizer::enable2D)
      .Field("pickableLayers2D", &GestureRecognizer::pickableLayers2D)
      .Field("pickableLayers3D", &GestureRecognizer::pickableLayers3D)
      .Field("longTapTime", &GestureRecognizer::longTapTime)
      .Field("doubleTapTime", &GestureRecognizer::doubleTapTime)
      .Field("enable2FingersGesture", &GestureRecognizer::enable2FingersGesture)
      .Field("enablePinch", &GestureRecognizer::enablePinch)
      .Field("enableTwist", &GestureRecognizer::enableTwist)
      .Field("enable2FingersSwipe", &GestureRecognizer::enable2FingersSwipe)
      .Field("minPinchLength", &GestureRecognizer::minPinchLength)
      .Method("PickAt", [](GestureRecognizer& r, platform::Vector2 p, bool twoFinger) { return r.PickAt(p, twoFinger); },
              Defaults(false));
}
