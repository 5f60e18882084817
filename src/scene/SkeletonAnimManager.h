#pragma once
// Plays a world skeleton's animations by name or by track with one-shot
// completion callbacks, and drives the outline drawn by a second renderer
// (colour and width through a property block).

#include <memory>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/Skeleton.h"

namespace platform {
class MaterialPropertyBlock;
class MeshRenderer;
}  // namespace platform

class SkeletonAnimManager : public platform::MonoBehaviour {
  QUOR_OBJECT(SkeletonAnimManager, "SkeletonAnimManager", platform::MonoBehaviour)
 public:
  using CompleteHandler = platform::SkeletonAnimationState::CompleteHandler;
  static void Describe(platform::TypeBuilder<SkeletonAnimManager>& b);

  ~SkeletonAnimManager() override;

  std::shared_ptr<platform::SkeletonAnimation> skeletonAnimation;
  std::shared_ptr<platform::SkeletonRenderCopy> outlineMesh;
  platform::Vector2 skeletonAnchor{0};
  platform::Vector3 skeletonScale{1};
  platform::RectInt skeletonBoneRect;
  platform::Color _strokeColor{0, 0, 0, 1};
  float _strokeSize = 3;
  CompleteHandler AnimationStateComplete;
  std::shared_ptr<platform::MeshRenderer> _outLineMeshRenderer;
  std::shared_ptr<platform::MaterialPropertyBlock> _materialPropertyBlock;

  platform::Color strokeColor() const { return _strokeColor; }
  void SetStrokeColorProperty(platform::Color c);
  float strokeSize() const { return _strokeSize; }
  void SetStrokeSizeProperty(float size);
  // Apply without storing.
  void SetStrokeColor(platform::Color c);
  void SetStrokeSize(float width);

  std::string AnimationName() const;
  void SetAnimationName(const std::string& name);
  bool AnimationLoop() const;
  void SetAnimationLoop(bool loop);

  void PlayAnim(const std::string& animName, bool loop = false);
  void PlayAnim(const std::string& animName, bool loop, CompleteHandler func);
  // Loops.
  void PlayAnim(const std::string& animName, CompleteHandler func) { PlayAnim(animName, true, std::move(func)); }
  void PlayAnim(int trackIndex, const std::string& animName, bool loop);
  void PlayAnim(int trackIndex, const std::string& animName, bool loop, CompleteHandler func);
  void StopAnim(int trackIndex, float mixDuration);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<platform::SkeletonAnimationState> State() const;
  void Register(const std::shared_ptr<platform::SkeletonAnimationState>& state, CompleteHandler func);
};
