// The skeletal-animation runtime as the scripts reach it.
#include "platform/Renderers.h"
#include "platform/Skeleton.h"
#include "platform/lua/LuaBind.h"

// The quoted names are what scripts depend on, so they must stay stable even if the C++ types are
// renamed. State is only a local shorthand and never reaches Lua.
QUOR_LUA_BINDING(EngineSkeleton) {
  using namespace platform;
  using platform::lua::Class;
  using State = SkeletonAnimationState;
  // The last three have a getter and no setter, so scripts can read but not assign them. The two
  // lambdas return copies of data members, since there is no getter function to name.
  Class<TrackEntry>("Engine.Skeletal.TrackEntry")
      .Field("TrackIndex", &TrackEntry::TrackIndex)
      .Field("Loop", &TrackEntry::Loop)
      .Field("TrackTime", &TrackEntry::TrackTime)
      .Field("MixDuration", &TrackEntry::MixDuration)
      .Property("AnimationName", [](const TrackEntry& e) { return e.AnimationName; })
      .Property("AnimationEnd", [](const TrackEntry& e) { return e.AnimationEnd; })
      .Property("IsEmptyAnimation", &TrackEntry::IsEmptyAnimation);
  Class<State>("Engine.Skeletal.AnimationState")
      .Method("SetAnimation", &State::SetAnimation)
      .Method("SetEmptyAnimation", &State::SetEmptyAnimation)
      .Method("GetCurrent", &State::GetCurrent);
  Class<SkeletonDataAsset>("Engine.Skeletal.SkeletonDataAsset").Field("scale", &SkeletonDataAsset::scale);
  // AnimationState is given without a setter, so a script works on the state it reads and cannot
  // assign another one here.
  Class<SkeletonComponentBase>("Engine.Skeletal.SkeletonComponentBase")
      .Field("skeletonDataAsset", &SkeletonComponentBase::skeletonDataAsset)
      .Property("AnimationState", [](SkeletonComponentBase& s) { return s.AnimationState(); })
      .Method("Initialize", &SkeletonComponentBase::Initialize);
  // Unlike the read-only AnimationName of a track entry, this one can be assigned and goes through
  // SetAnimationName. A nil converts to the empty text, so the setter must expect an empty name.
  Class<SkeletonAnimation>("Engine.Skeletal.SkeletonAnimation")
      .Field("loop", &SkeletonAnimation::loop)
      .Property("AnimationName", &SkeletonAnimation::AnimationName,
                [](SkeletonAnimation& s, const std::string& name) { s.SetAnimationName(name); });
  // Registered without members so that lookups by runtime type find this class itself.
  Class<SkeletonGraphic>("Engine.Skeletal.SkeletonGraphic");
  Class<SkeletonRenderCopy>("Engine.Skeletal.SkeletonRenderCopy").Property("meshRenderer", &SkeletonRenderCopy::meshRenderer);
}
