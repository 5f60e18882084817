#include "platform/Renderers.h"
#include "platform/SpriteAtlas.h"
#include "platform/Texture.h"
#include "platform/Transform.h"
#include "platform/lua/LuaBind.h"
#include "scene/ParticleTargetMove.h"

QUOR_LUA_BINDING(ParticleTargetMove) {
  using namespace platform;
  using P = ParticleTargetMove;
  platform::lua::Class<P>("ParticleTargetMove")
      .Field("callback", &P::callback)
      .Field("par", &P::par)
      .Field("arrCount", &P::arrCount)
      .Field("texture", &P::texture)
      .Field("count", &P::count)
      .Field("speed", &P::speed)
      .Field("delayTime", &P::delayTime)
      .Field("originEmissionRate", &P::originEmissionRate)
      .Field("isActive", &P::isActive)
      .Field("target", &P::target)
      .Field("speedAdd", &P::speedAdd)
      .Field("speedAddDelta", &P::speedAddDelta)
      .Field("oncePar", &P::oncePar)
      .Field("wPos", &P::wPos)
      .Field("block", &P::block)
      .Field("particleRenderer", &P::particleRenderer)
      .Field("textureName", &P::textureName)
      .Method("Play", [](P& p, Vector3 pos) { p.Play(pos); })
      .Method("Play", [](P& p, Vector3 pos, int n) { p.Play(pos, n); })
      .Method("Play", [](P& p, const std::shared_ptr<Component>& c) { p.Play(c); })
      .Method("Play", [](P& p, const std::shared_ptr<Component>& c, int n) { p.Play(c, n); })
      .Method("SetIcon", [](P& p, const std::shared_ptr<Texture>& t) { p.SetIcon(t); })
      .Method("SetIcon", [](P& p, const std::shared_ptr<Sprite>& s) { p.SetIcon(s); })
      .Method("SetStopAction", &P::SetStopAction)
      .Method("Test", &P::Test)
      .Method("bezierNext", &P::bezierNext);
}
