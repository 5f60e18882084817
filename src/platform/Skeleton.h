#pragma once
// The skeletal-animation runtime as data: skeleton data with named
// animations and bounds, an animation state with numbered tracks, the world
// and UI skeleton components that own a state and advance it on game time,
// and the component that re-renders a skeleton's mesh with other materials
// (an outline copy). Nothing is drawn; track times and completions are real.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "platform/Object.h"
#include "platform/TimedHook.h"

namespace platform {

class MeshRenderer;

struct SkeletonAnimationInfo {
  std::string Name;
  float Duration = 0;  // seconds of one loop
};

// Bounds of the setup pose and the animations in data order.
struct SkeletonData {
  float X = 0, Y = 0, Width = 0, Height = 0;
  std::vector<SkeletonAnimationInfo> Animations;
  const SkeletonAnimationInfo* FindAnimation(std::string_view name) const;
};

class SkeletonDataAsset : public Object {
  QUOR_OBJECT(platform::SkeletonDataAsset, "Engine.Skeletal.SkeletonDataAsset", Object)
 public:
  explicit SkeletonDataAsset(std::string name = "SkeletonData") : Object(std::move(name)) {}
  float scale = 1;
  // As authored; GetSkeletonData gives it at the asset's scale.
  SkeletonData data;
  SkeletonData GetSkeletonData() const;
};

// One animation playing (or mixing out) on a track.
class TrackEntry {
 public:
  int TrackIndex = 0;
  std::string AnimationName;  // empty for the empty animation
  bool Loop = false;
  float TrackTime = 0;
  float AnimationEnd = 0;  // duration of one loop
  float MixDuration = 0;   // fade-out of the entry it replaces
  bool IsEmptyAnimation() const { return AnimationName.empty(); }
  // Weight of a replaced entry while it mixes out: 1 down to 0.
  float Alpha = 1;
  int Completions = 0;
};

class SkeletonAnimationState {
 public:
  using CompleteHandler = Delegate<void(std::shared_ptr<TrackEntry>)>;

  explicit SkeletonAnimationState(std::shared_ptr<const SkeletonDataAsset> data) : data_(std::move(data)) {}

  // Replaces the track's entry. An unknown name logs an error, sets
  // nothing and gives null.
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  // Mixes the track's entry out over `mixDuration` seconds; then the track
  // is empty.
  std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
  // Null for an empty track.
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  // The entry a track is mixing out, null when none.
  std::shared_ptr<TrackEntry> MixingFrom(int track) const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }

  // Handlers get the completed entry; a looping entry completes at the end
  // of every loop, a one-shot once at its end. Add and remove during a
  // dispatch take effect from the next one.
  void AddComplete(CompleteHandler h) { complete_.push_back(std::move(h)); }
  void RemoveComplete(const CompleteHandler& h);
  size_t CompleteHandlerCount() const { return complete_.size(); }

  void Update(float dt);

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::shared_ptr<TrackEntry> mixingFrom;
    float mixTime = 0;
  };
  Track& TrackAt(int index);
  void FireComplete(const std::shared_ptr<TrackEntry>& e);

  std::shared_ptr<const SkeletonDataAsset> data_;
  std::vector<Track> tracks_;
  std::vector<CompleteHandler> complete_;
};

// Implemented by the skeleton components; found with GetComponent of this
// type.
class IAnimationStateComponent {
 public:
  virtual ~IAnimationStateComponent() = default;
  // Null while the component has no skeleton data.
  virtual std::shared_ptr<SkeletonAnimationState> AnimationState() = 0;
};

// Shared by the world and UI skeletons: the data asset, the state made from
// it, and the per-frame advance on game time while enabled.
class SkeletonComponentBase : public Behaviour, public IAnimationStateComponent {
  QUOR_OBJECT(platform::SkeletonComponentBase, "Engine.Skeletal.SkeletonComponentBase", Behaviour)
 public:
  std::shared_ptr<SkeletonDataAsset> skeletonDataAsset;
  std::shared_ptr<SkeletonAnimationState> AnimationState() override;
  // Drops the state so the next use builds it from the current asset.
  void Initialize();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<SkeletonAnimationState> state_;
  TimedHook hook_;
};

// A skeleton in the world.
class SkeletonAnimation : public SkeletonComponentBase {
  QUOR_OBJECT(platform::SkeletonAnimation, "Engine.Skeletal.SkeletonAnimation", SkeletonComponentBase)
 public:
  static void Describe(TypeBuilder<SkeletonAnimation>& b);
  bool loop = false;
  // The animation last started on track 0 through this property.
  const std::string& AnimationName() const { return animationName_; }
  // Starts the animation on track 0 with `loop` (also when it is the
  // current one); an unknown name logs, changes nothing and gives false.
  bool SetAnimationName(const std::string& name);

 private:
  std::string animationName_;
};

// A skeleton drawn inside a UI canvas.
class SkeletonGraphic : public SkeletonComponentBase {
  QUOR_OBJECT(platform::SkeletonGraphic, "Engine.Skeletal.SkeletonGraphic", SkeletonComponentBase)
 public:
  static void Describe(TypeBuilder<SkeletonGraphic>& b);
};

// Draws the skeleton's mesh again with the mesh renderer on its object.
class SkeletonRenderCopy : public Behaviour {
  QUOR_OBJECT(platform::SkeletonRenderCopy, "Engine.Skeletal.SkeletonRenderCopy", Behaviour)
 public:
  std::shared_ptr<MeshRenderer> meshRenderer() const;
};

}  // namespace platform
