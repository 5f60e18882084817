#pragma once
// Helpers over engine objects (components, transforms, UI rectangles,
// routines on components) and two text colours for the scripts.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/utils/Extension.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/Camera.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/NamedAnimationPlayer.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"

class EngineExtend {
 public:
  // Readable and writable by the scripts.
  static inline platform::Color textBlue{117 / 255.0f, 225 / 255.0f, 250 / 255.0f, 1};  // 75E1FA
  static inline platform::Color textGold{1, 181 / 255.0f, 99 / 255.0f, 1};              // FFB563

  // Destroys (at the end of the frame) every component but the transform.
  static void RemoveAllComponent(const std::shared_ptr<platform::GameObject>& go);
  // Nothing for a transform type; otherwise destroys the component of type T, if any.
  template <class T>
  static void RemoveComponent(const std::shared_ptr<platform::GameObject>& go) {
    if constexpr (!std::is_base_of_v<platform::Transform, T>) {
      RequireAlive(go);
      if (auto c = go->GetComponent<T>()) platform::Destroy(c);
    }
  }

  // The same by a type handed over at run time.
  static void RemoveComponent(const std::shared_ptr<platform::GameObject>& go, const platform::TypeInfo& type);

  template <class T>
  static std::shared_ptr<T> SafeAddComponent(const std::shared_ptr<platform::GameObject>& go) {
    return Extension::RequireComponent<T>(go);
  }
  static std::shared_ptr<platform::Component> SafeAddComponent(
      const std::shared_ptr<platform::GameObject>& go, const platform::TypeInfo& type) {
    return Extension::RequireComponent(go, type);
  }
  // Gets or adds on target a component of the concrete type of source's
  // component of `type`, then copies its registered fields, the enabled flag
  // and the tag (not "name", "density", "usedByComposite"). A source without
  // such a component raises Quor::NullReferenceError.
  static std::shared_ptr<platform::Component> SafeCopyComponent(
      const std::shared_ptr<platform::GameObject>& target,
      const std::shared_ptr<platform::GameObject>& source, const platform::TypeInfo& type);

  // p becomes t's parent (world position kept); t's local scale becomes one.
  static void SetParentAndScale(const std::shared_ptr<platform::Transform>& t,
                                const std::shared_ptr<platform::Transform>& p);
  // The same plus local position zero; nothing for a null or destroyed object.
  static void SetParentAndScale(const std::shared_ptr<platform::GameObject>& o,
                                const std::shared_ptr<platform::Transform>& p);
  static void ScaleOne(const std::shared_ptr<platform::GameObject>& go);
  static void ScaleOne(const std::shared_ptr<platform::RectTransform>& rt);
  static void SetScale(const std::shared_ptr<platform::GameObject>& go, float x, float y, float z);
  static void SetScale(const std::shared_ptr<platform::RectTransform>& rt, float x, float y, float z);
  static void SetAnchoredPosition(const std::shared_ptr<platform::RectTransform>& rt, float x, float y);
  // On a transform that must be a UI rectangle (Quor::NullReferenceError otherwise).
  static void SetAnchoredPositionTR(const std::shared_ptr<platform::Transform>& t, float x, float y);
  static void SetPivot(const std::shared_ptr<platform::Transform>& t, float x, float y);
  static platform::Vector2 GetSizeDelta(const std::shared_ptr<platform::GameObject>& go);
  static void SetSizeDelta(const std::shared_ptr<platform::GameObject>& go, float x, float y);
  static void SetPos(const std::shared_ptr<platform::Transform>& t, float x, float y, float z);
  // "Root/Child/This".
  static std::string GetFullPath(const std::shared_ptr<platform::Transform>& t);

  // The canvas on the element, else on its nearest ancestor (active objects
  // only, as the engine's upward search); null when there is none.
  static std::shared_ptr<platform::Canvas> GetParentCanvas(
      const std::shared_ptr<platform::RectTransform>& rt);
  // The canvas's camera, or the main camera when it has none.
  static std::shared_ptr<platform::Camera> GetEventCamera(const std::shared_ptr<platform::Canvas>& canvas);

  // The first animator on the child "model" or below it (active objects);
  // a missing child raises Quor::NullReferenceError.
  static std::shared_ptr<platform::Animator> GetModelAnimator(const std::shared_ptr<platform::GameObject>& go);
  // Every state's time back to 0.
  static void ResetAllStateTime(const std::shared_ptr<platform::Animation>& animation);
  // Replaces the clip of that (original) name.
  static void SetOverrideClip(const std::shared_ptr<platform::AnimatorOverrideController>& controller,
                              const std::string& clipName, std::shared_ptr<platform::AnimationClip> clip);
  // Plays the named state from its start (fade 0) with endAction in its
  // end-callback slot; a missing state raises Quor::NullReferenceError.
  static std::shared_ptr<platform::NamedAnimationState> TryPlayAnim(
      const std::shared_ptr<platform::NamedAnimationPlayer>& player, const std::string& name,
      std::function<void()> endAction);

  static void SetClearFlags(const std::shared_ptr<platform::Camera>& camera,
                            platform::CameraClearFlags flags);

  // Components of the type on the object's descendants (inactive ones when
  // asked), in the engine's order; the object's own are left out.
  static std::vector<std::shared_ptr<platform::Component>> GetComponentsInDirectChildren(
      const std::shared_ptr<platform::GameObject>& go, const platform::TypeInfo& type,
      bool includeInactive = false);

  // After `time` seconds of real time, sends the message methodName to the
  // component's object. The routine runs on the component.
  static std::shared_ptr<platform::Coroutine> InvokeRealTime(
      const std::shared_ptr<platform::MonoBehaviour>& component, const std::string& methodName,
      float time);

 private:
  static void RequireAlive(const std::shared_ptr<platform::GameObject>& go);
};
