#include "core/utils/EngineExtend.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/utils/Errors.h"
#include "platform/Behaviour.h"
#include "platform/CloneMap.h"

using platform::Component;
using platform::GameObject;
using platform::RectTransform;
using platform::Transform;
using platform::Vector3;

namespace {

template <class T>
const std::shared_ptr<T>& Alive(const std::shared_ptr<T>& p, const char* what) {
  if (platform::IsNull(p))
    throw Quor::NullReferenceError(std::string(what) + ": the object is null or destroyed");
  return p;
}

std::shared_ptr<RectTransform> RectOf(const std::shared_ptr<Transform>& t, const char* what) {
  auto rt = platform::Cast<RectTransform>(Alive(t, what));
  if (!rt) throw Quor::NullReferenceError(std::string(what) + ": the transform is no UI rectangle");
  return rt;
}

std::shared_ptr<RectTransform> RectOf(const std::shared_ptr<GameObject>& go, const char* what) {
  return RectOf(Alive(go, what)->transform(), what);
}

platform::Routine SendAfterRealtime(std::weak_ptr<GameObject> target, std::string message,
                                    float seconds) {
  co_yield platform::WaitForSecondsRealtime{seconds};
  if (auto go = target.lock(); !platform::IsNull(go)) go->SendMessage(message);
}

}  // namespace

void EngineExtend::RequireAlive(const std::shared_ptr<GameObject>& go) {
  Alive(go, "EngineExtend");
}

void EngineExtend::RemoveAllComponent(const std::shared_ptr<GameObject>& go) {
  // A copy: destruction is deferred, but the list must not change under us.
  const auto components = Alive(go, "RemoveAllComponent")->Components();
  for (const auto& c : components)
    if (!std::dynamic_pointer_cast<Transform>(c)) platform::Destroy(c);
}

void EngineExtend::RemoveComponent(const std::shared_ptr<GameObject>& go, const platform::TypeInfo& type) {
  if (type.IsA(Transform::StaticType())) return;
  if (auto c = Alive(go, "RemoveComponent")->GetComponent(type)) platform::Destroy(c);
}

std::shared_ptr<Component> EngineExtend::SafeCopyComponent(const std::shared_ptr<GameObject>& target,
                                                           const std::shared_ptr<GameObject>& source,
                                                           const platform::TypeInfo& type) {
  auto original = Alive(source, "SafeCopyComponent")->GetComponent(type);
  if (!original)
    throw Quor::NullReferenceError("SafeCopyComponent: " + source->Name() + " has no " +
                                   std::string(type.fullName));
  const platform::TypeInfo& concrete = original->GetType();
  auto copy = Extension::RequireComponent(Alive(target, "SafeCopyComponent"), concrete);
  if (!copy || copy == original) return copy;

  static constexpr std::array<std::string_view, 3> kSkipped{"name", "density", "usedByComposite"};
  const platform::CloneMap sameObjects;  // references keep pointing at the originals
  for (const auto* f : platform::ComponentRegistry::Instance().Fields(concrete))
    if (f->copy && std::find(kSkipped.begin(), kSkipped.end(), f->name) == kSkipped.end())
      f->copy(*copy, *original, sameObjects);
  // Inherited writable properties: the enabled flag, and the tag (which is
  // the target object's tag).
  if (auto b = platform::Cast<platform::Behaviour>(original))
    platform::Cast<platform::Behaviour>(copy)->SetEnabled(b->enabled());
  target->SetTag(source->tag());
  return copy;
}

void EngineExtend::SetParentAndScale(const std::shared_ptr<Transform>& t,
                                     const std::shared_ptr<Transform>& p) {
  Alive(t, "SetParentAndScale")->SetParent(p, true);
  t->SetLocalScale(Vector3(1));
}

void EngineExtend::SetParentAndScale(const std::shared_ptr<GameObject>& o,
                                     const std::shared_ptr<Transform>& p) {
  if (platform::IsNull(o)) return;
  auto t = o->transform();
  SetParentAndScale(t, p);
  t->SetLocalPosition(Vector3(0));
}

void EngineExtend::ScaleOne(const std::shared_ptr<GameObject>& go) {
  Alive(go, "ScaleOne")->transform()->SetLocalScale(Vector3(1));
}
void EngineExtend::ScaleOne(const std::shared_ptr<RectTransform>& rt) {
  Alive(rt, "ScaleOne")->SetLocalScale(Vector3(1));
}
void EngineExtend::SetScale(const std::shared_ptr<GameObject>& go, float x, float y, float z) {
  Alive(go, "SetScale")->transform()->SetLocalScale({x, y, z});
}
void EngineExtend::SetScale(const std::shared_ptr<RectTransform>& rt, float x, float y, float z) {
  Alive(rt, "SetScale")->SetLocalScale({x, y, z});
}
void EngineExtend::SetAnchoredPosition(const std::shared_ptr<RectTransform>& rt, float x, float y) {
  Alive(rt, "SetAnchoredPosition")->SetAnchoredPosition({x, y});
}
void EngineExtend::SetAnchoredPositionTR(const std::shared_ptr<Transform>& t, float x, float y) {
  RectOf(t, "SetAnchoredPositionTR")->SetAnchoredPosition({x, y});
}
void EngineExtend::SetPivot(const std::shared_ptr<Transform>& t, float x, float y) {
  RectOf(t, "SetPivot")->SetPivot({x, y});
}
platform::Vector2 EngineExtend::GetSizeDelta(const std::shared_ptr<GameObject>& go) {
  return RectOf(go, "GetSizeDelta")->sizeDelta();
}
void EngineExtend::SetSizeDelta(const std::shared_ptr<GameObject>& go, float x, float y) {
  RectOf(go, "SetSizeDelta")->SetSizeDelta({x, y});
}
void EngineExtend::SetPos(const std::shared_ptr<Transform>& t, float x, float y, float z) {
  Alive(t, "SetPos")->SetPosition({x, y, z});
}
std::string EngineExtend::GetFullPath(const std::shared_ptr<Transform>& t) {
  return Alive(t, "GetFullPath")->FullPath();
}

void EngineExtend::SetClearFlags(const std::shared_ptr<platform::Camera>& camera,
                                 platform::CameraClearFlags flags) {
  Alive(camera, "SetClearFlags")->clearFlags = flags;
}

std::vector<std::shared_ptr<Component>> EngineExtend::GetComponentsInDirectChildren(
    const std::shared_ptr<GameObject>& go, const platform::TypeInfo& type, bool includeInactive) {
  std::vector<std::shared_ptr<Component>> out;
  // Depth-first in sibling order below the object, as the engine lists them.
  std::vector<const Transform*> stack;
  const auto& top = Alive(go, "GetComponentsInDirectChildren")->TransformRaw()->Children();
  for (auto it = top.rbegin(); it != top.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    const GameObject* child = t->Owner();
    if (!includeInactive && !child->activeInHierarchy()) continue;
    for (const auto& c : child->Components())
      if (c->GetType().IsA(type) && !c->IsDestroyed()) out.push_back(c);
    const auto& kids = t->Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

std::shared_ptr<platform::Coroutine> EngineExtend::InvokeRealTime(
    const std::shared_ptr<platform::MonoBehaviour>& component, const std::string& methodName,
    float time) {
  Alive(component, "InvokeRealTime");
  return component->StartCoroutine(SendAfterRealtime(component->gameObject(), methodName, time));
}

std::shared_ptr<platform::Canvas> EngineExtend::GetParentCanvas(const std::shared_ptr<RectTransform>& rt) {
  return Alive(rt, "GetParentCanvas")->Owner()->GetComponentInParent<platform::Canvas>();
}

std::shared_ptr<platform::Camera> EngineExtend::GetEventCamera(const std::shared_ptr<platform::Canvas>& canvas) {
  auto cam = Alive(canvas, "GetEventCamera")->worldCamera();
  return platform::IsNull(cam) ? platform::Camera::main() : cam;
}

std::shared_ptr<platform::Animator> EngineExtend::GetModelAnimator(const std::shared_ptr<GameObject>& go) {
  auto model = Alive(go, "GetModelAnimator")->transform()->Find("model");
  if (!model) throw Quor::NullReferenceError("GetModelAnimator: " + go->Name() + " has no child \"model\"");
  return model->Owner()->GetComponentInChildren<platform::Animator>();
}

void EngineExtend::ResetAllStateTime(const std::shared_ptr<platform::Animation>& animation) {
  for (const auto& s : Alive(animation, "ResetAllStateTime")->States()) s->time = 0;
}

void EngineExtend::SetOverrideClip(const std::shared_ptr<platform::AnimatorOverrideController>& controller,
                                   const std::string& clipName, std::shared_ptr<platform::AnimationClip> clip) {
  Alive(controller, "SetOverrideClip")->SetClip(clipName, std::move(clip));
}

std::shared_ptr<platform::NamedAnimationState> EngineExtend::TryPlayAnim(
    const std::shared_ptr<platform::NamedAnimationPlayer>& player, const std::string& name,
    std::function<void()> endAction) {
  auto state = Alive(player, "TryPlayAnim")->Play(name, 0);
  if (!state) throw Quor::NullReferenceError("TryPlayAnim: " + player->Name() + " has no state \"" + name + "\"");
  state->endAction = std::move(endAction);
  return state;
}
