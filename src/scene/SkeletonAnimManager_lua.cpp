#include "platform/Renderers.h"
#include "platform/lua/LuaBind.h"
#include "scene/SkeletonAnimManager.h"
#include "scene/SkeletonAnimPlayer.h"
#include "scene/TestSkeletonAnim.h"

QUOR_LUA_BINDING(SkeletonAnimManager) {
  using namespace platform;
  using platform::lua::Class;
  using platform::lua::Defaults;
  using M = SkeletonAnimManager;
  using H = M::CompleteHandler;
  Class<M>("SkeletonAnimManager")
      .Field("skeletonAnimation", &M::skeletonAnimation)
      .Field("outlineMesh", &M::outlineMesh)
      .Field("skeletonAnchor", &M::skeletonAnchor)
      .Field("skeletonScale", &M::skeletonScale)
      .Field("skeletonBoneRect", &M::skeletonBoneRect)
      .Property("strokeColor", &M::strokeColor, &M::SetStrokeColorProperty)
      .Property("strokeSize", &M::strokeSize, &M::SetStrokeSizeProperty)
      .Property("AnimationName", &M::AnimationName, &M::SetAnimationName)
      .Property("AnimationLoop", &M::AnimationLoop, &M::SetAnimationLoop)
      .Method("SetStrokeColor", &M::SetStrokeColor)
      .Method("SetStrokeSize", &M::SetStrokeSize)
      .Method("PlayAnim", [](M& m, const std::string& name) { m.PlayAnim(name); })
      .Method("PlayAnim", [](M& m, const std::string& name, bool loop) { m.PlayAnim(name, loop); })
      .Method("PlayAnim", [](M& m, const std::string& name, bool loop, H f) { m.PlayAnim(name, loop, std::move(f)); })
      .Method("PlayAnim", [](M& m, const std::string& name, H f) { m.PlayAnim(name, std::move(f)); })
      .Method("PlayAnim", [](M& m, int track, const std::string& name, bool loop) { m.PlayAnim(track, name, loop); })
      .Method("PlayAnim",
              [](M& m, int track, const std::string& name, bool loop, H f) { m.PlayAnim(track, name, loop, std::move(f)); })
      .Method("StopAnim", &M::StopAnim);

  using P = Quor::SkeletonAnimPlayer;
  Class<P>("Quor.SkeletonAnimPlayer")
      .Property("Target", &P::Target, &P::SetTarget)
      .Method("PlayAnim", [](P& p, const std::string& name) { p.PlayAnim(name); })
      .Method("PlayAnim", [](P& p, const std::string& name, bool loop) { p.PlayAnim(name, loop); })
      .Method("PlayAnim", [](P& p, const std::string& name, bool loop, H f) { p.PlayAnim(name, loop, std::move(f)); })
      .Method("PlayAnim", [](P& p, const std::string& name, H f) { p.PlayAnim(name, std::move(f)); });

  Class<TestSkeletonAnim>("TestSkeletonAnim")
      .Field("skeletonGraphic", &TestSkeletonAnim::skeletonGraphic)
      .Field("AnimationName", &TestSkeletonAnim::AnimationName)
      .Method("AnimationNameList", &TestSkeletonAnim::AnimationNameList)
      .Method("Play", &TestSkeletonAnim::Play);
}
