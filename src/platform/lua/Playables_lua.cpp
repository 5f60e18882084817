// Timeline directors, the render pipeline's camera data and flags.
#include "platform/Camera.h"
#include "platform/PlayableDirector.h"
#include "platform/RenderPipeline.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EnginePlayables) {
  using namespace platform;
  using platform::lua::Class;
  using platform::lua::Enum;
  Class<PlayableAsset>("Engine.Playables.PlayableAsset").Field("duration", &PlayableAsset::duration);
  Class<TimelineAsset>("Engine.Timeline.TimelineAsset");
  Class<PlayableDirector>("Engine.Playables.PlayableDirector")
      .Field("playableAsset", &PlayableDirector::playableAsset)
      .Property("isPlaying", &PlayableDirector::isPlaying)
      .Method("Play", &PlayableDirector::Play)
      .Method("Stop", &PlayableDirector::Stop);
  Enum<CameraRenderType>("Engine.Rendering.CameraRenderType")
      .Value("Base", CameraRenderType::Base)
      .Value("Overlay", CameraRenderType::Overlay);
  Class<CameraPipelineData>("Engine.Rendering.CameraPipelineData")
      .Field("renderType", &CameraPipelineData::renderType)
      .Field("cameraStack", &CameraPipelineData::cameraStack)
      .Static("Of", &CameraPipelineData::Of)
      .StaticProperty("debugPanelEnabled", [] { return RenderPipeline::debugPanelEnabled(); },
                      [](bool on) { RenderPipeline::SetDebugPanelEnabled(on); });
}
