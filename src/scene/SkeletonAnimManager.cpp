#include "scene/SkeletonAnimManager.h"

#include <cmath>

#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderers.h"
#include "scene/SkeletonCompletion.h"

using namespace platform;

namespace {
int RoundHalfUp(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
}  // namespace

SkeletonAnimManager::~SkeletonAnimManager() = default;

void SkeletonAnimManager::Describe(TypeBuilder<SkeletonAnimManager>& b) {
  b.Field("skeletonAnimation", &SkeletonAnimManager::skeletonAnimation)
      .Field("outlineMesh", &SkeletonAnimManager::outlineMesh)
      .Field("_strokeColor", &SkeletonAnimManager::_strokeColor)
      .Field("_strokeSize", &SkeletonAnimManager::_strokeSize);
}

void SkeletonAnimManager::Awake() {
  if (IsNull(skeletonAnimation)) skeletonAnimation = GetComponent<SkeletonAnimation>();
  if (IsNull(outlineMesh)) outlineMesh = GetComponentInChildren<SkeletonRenderCopy>(true);
  if (IsNull(skeletonAnimation)) {
    Debug::LogError("SkeletonAnimManager: no skeleton on the object", this);
  } else if (!IsNull(skeletonAnimation->skeletonDataAsset)) {
    const auto& asset = *skeletonAnimation->skeletonDataAsset;
    const SkeletonData data = asset.GetSkeletonData();
    skeletonBoneRect = {RoundHalfUp(data.X), RoundHalfUp(data.Y), RoundHalfUp(data.Width), RoundHalfUp(data.Height)};
    skeletonAnchor = {static_cast<float>(skeletonBoneRect.x + skeletonBoneRect.width),
                      static_cast<float>(skeletonBoneRect.y + skeletonBoneRect.height)};
    skeletonScale = {1 / asset.scale, 1 / asset.scale, 1};
  }
  if (!IsNull(outlineMesh)) {
    _outLineMeshRenderer = outlineMesh->meshRenderer();
    _materialPropertyBlock = std::make_shared<MaterialPropertyBlock>();
    if (!IsNull(_outLineMeshRenderer)) _outLineMeshRenderer->GetPropertyBlock(*_materialPropertyBlock);
  }
}

void SkeletonAnimManager::SetStrokeColorProperty(Color c) {
  if (EngineMath::ColorEquals(c, _strokeColor)) return;
  _strokeColor = c;
  SetStrokeColor(c);
}

void SkeletonAnimManager::SetStrokeSizeProperty(float size) {
  if (size == _strokeSize) return;
  _strokeSize = size;
  SetStrokeSize(size);
}

void SkeletonAnimManager::SetStrokeColor(Color c) {
  if (IsNull(_outLineMeshRenderer) || !_materialPropertyBlock) return;
  _materialPropertyBlock->SetColor("_OutlineColor", c);
  _outLineMeshRenderer->SetPropertyBlock(_materialPropertyBlock.get());
}

void SkeletonAnimManager::SetStrokeSize(float width) {
  if (IsNull(_outLineMeshRenderer) || !_materialPropertyBlock) return;
  _materialPropertyBlock->SetFloat("_OutlineWidth", width);
  _outLineMeshRenderer->SetPropertyBlock(_materialPropertyBlock.get());
}

std::string SkeletonAnimManager::AnimationName() const {
  return IsNull(skeletonAnimation) ? std::string() : skeletonAnimation->AnimationName();
}

void SkeletonAnimManager::SetAnimationName(const std::string& name) {
  if (IsNull(skeletonAnimation) || skeletonAnimation->AnimationName() == name) return;
  skeletonAnimation->SetAnimationName(name);
}

bool SkeletonAnimManager::AnimationLoop() const { return !IsNull(skeletonAnimation) && skeletonAnimation->loop; }

void SkeletonAnimManager::SetAnimationLoop(bool loop) {
  if (!IsNull(skeletonAnimation)) skeletonAnimation->loop = loop;
}

std::shared_ptr<SkeletonAnimationState> SkeletonAnimManager::State() const {
  return IsNull(skeletonAnimation) ? nullptr : skeletonAnimation->AnimationState();
}

void SkeletonAnimManager::Register(const std::shared_ptr<SkeletonAnimationState>& state, CompleteHandler func) {
  if (!state) return;
  auto self = std::static_pointer_cast<SkeletonAnimManager>(shared_from_this());
  scene_detail::RegisterOneShot(self, &SkeletonAnimManager::AnimationStateComplete, state, std::move(func));
}

void SkeletonAnimManager::PlayAnim(const std::string& animName, bool loop) {
  if (IsNull(skeletonAnimation)) return;
  skeletonAnimation->loop = loop;
  skeletonAnimation->SetAnimationName(animName);
}

void SkeletonAnimManager::PlayAnim(const std::string& animName, bool loop, CompleteHandler func) {
  if (IsNull(skeletonAnimation)) return;
  skeletonAnimation->loop = loop;
  if (!skeletonAnimation->SetAnimationName(animName)) return;
  Register(State(), std::move(func));
}

void SkeletonAnimManager::PlayAnim(int trackIndex, const std::string& animName, bool loop) {
  if (auto state = State()) state->SetAnimation(trackIndex, animName, loop);
}

void SkeletonAnimManager::PlayAnim(int trackIndex, const std::string& animName, bool loop, CompleteHandler func) {
  auto state = State();
  if (!state || !state->SetAnimation(trackIndex, animName, loop)) return;
  Register(state, std::move(func));
}

void SkeletonAnimManager::StopAnim(int trackIndex, float mixDuration) {
  if (auto state = State()) state->SetEmptyAnimation(trackIndex, mixDuration);
}
