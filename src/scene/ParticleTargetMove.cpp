#include "scene/ParticleTargetMove.h"

#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderers.h"
#include "platform/SpriteAtlas.h"
#include "platform/Time.h"
#include "platform/Transform.h"

using namespace platform;

namespace {
constexpr int kDefaultBurstCount = 30;
constexpr float kBurstInterval = 0.01f;
}  // namespace

ParticleTargetMove::~ParticleTargetMove() = default;

void ParticleTargetMove::Describe(TypeBuilder<ParticleTargetMove>& b) {
  b.Field("par", &ParticleTargetMove::par)
      .Field("texture", &ParticleTargetMove::texture)
      .Field("count", &ParticleTargetMove::count)
      .Field("speed", &ParticleTargetMove::speed)
      .Field("delayTime", &ParticleTargetMove::delayTime)
      .Field("target", &ParticleTargetMove::target)
      .Field("speedAddDelta", &ParticleTargetMove::speedAddDelta)
      .Field("oncePar", &ParticleTargetMove::oncePar)
      .Field("particleRenderer", &ParticleTargetMove::particleRenderer)
      .Field("textureName", &ParticleTargetMove::textureName)
      .Message("OnParticleSystemStopped", &ParticleTargetMove::OnParticleSystemStopped);
}

void ParticleTargetMove::EnsureBurst() {
  if (par->emission.burstCount() > 0) return;
  par->emission.SetBurstCount(1);
  par->emission.SetBurst(0, ParticleBurst{0, kDefaultBurstCount, 1, kBurstInterval});
}

void ParticleTargetMove::Awake() {
  if (IsNull(par)) par = GetComponent<ParticleSystem>();
  speedAdd = 0;
  if (IsNull(par)) {
    Debug::LogError("ParticleTargetMove: no particle system on the object", this);
    reported_ = true;
    return;
  }
  // Sized once; the pull reads and writes the live particles through it.
  arrPar.assign(static_cast<size_t>(std::max(par->maxParticles, 0)), Particle{});
  if (oncePar) {
    EnsureBurst();
    originEmissionRate = static_cast<float>(par->emission.GetBurst(0).count);
  } else {
    originEmissionRate = par->emission.rateOverTimeMultiplier;
  }
  if (IsNull(particleRenderer)) particleRenderer = par->GetComponent<Renderer>();
  block = std::make_shared<MaterialPropertyBlock>();
  if (!IsNull(particleRenderer)) particleRenderer->GetPropertyBlock(*block);
  if (!IsNull(texture)) SetIcon(texture);
}

Routine ParticleTargetMove::DelayRoutine(std::weak_ptr<ParticleTargetMove> self, float seconds) {
  co_yield WaitForSecondsRealtime{seconds};
  if (auto s = self.lock(); s && !s->IsDestroyed()) s->isActive = true;
}

void ParticleTargetMove::Play(Vector3 targetPos, int emitCount) {
  wPos = targetPos;
  // A new batch waits the full delay: the earlier delay must not let it go.
  if (delay_) {
    StopCoroutine(delay_);
    delay_.reset();
  }
  if (IsNull(par)) par = GetComponent<ParticleSystem>();
  if (IsNull(par)) {
    if (!reported_) Debug::LogError("ParticleTargetMove.Play: no particle system", this);
    reported_ = true;
    return;
  }
  auto self = std::static_pointer_cast<ParticleTargetMove>(shared_from_this());
  delay_ = StartCoroutine(DelayRoutine(self, delayTime + 0.01f));
  if (arrPar.size() < static_cast<size_t>(std::max(par->maxParticles, 0)))
    arrPar.resize(static_cast<size_t>(par->maxParticles));
  if (oncePar) {
    EnsureBurst();
    auto burst = par->emission.GetBurst(0);
    burst.count = static_cast<int>(originEmissionRate);
    par->emission.SetBurst(0, burst);
  } else {
    par->emission.rateOverTimeMultiplier = originEmissionRate;
  }
  speedAdd = 0;
  isActive = false;
  par->useUnscaledTime = true;
  par->Stop();
  par->Emit(emitCount);
}

void ParticleTargetMove::Play(const std::shared_ptr<Component>& targetTrans, int emitCount) {
  if (IsNull(targetTrans) || !targetTrans->transform()) {
    Debug::LogError("ParticleTargetMove.Play: the target is null", this);
    return;
  }
  Play(targetTrans->transform()->position(), emitCount);
}

void ParticleTargetMove::SetIcon(const std::shared_ptr<Texture>& tex) {
  texture = tex;
  if (!block) block = std::make_shared<MaterialPropertyBlock>();
  if (IsNull(particleRenderer)) return;
  particleRenderer->GetPropertyBlock(*block);
  block->SetTexture(textureName, tex);
  particleRenderer->SetPropertyBlock(block.get());
}

void ParticleTargetMove::SetIcon(const std::shared_ptr<Sprite>& sprite) {
  if (IsNull(sprite)) {
    SetIcon(std::shared_ptr<Texture>());
    return;
  }
  SetIcon(sprite->texture);
}

void ParticleTargetMove::Test() {
  if (IsNull(target)) {
    Debug::LogWarning("ParticleTargetMove.Test: no target", this);
    return;
  }
  Play(target, count);
}

Vector3 ParticleTargetMove::bezierNext(Vector3 p0, Vector3 p1, Vector3 c, float t) const {
  const float x = p0.x + (c.x - p0.x) * 2 * t + (p0.x + p1.x - 2 * c.x) * t * t;
  const float y = p0.y + (c.y - p0.y) * 2 * t + (p0.y + p1.y - 2 * c.y) * t * t;
  return {x, y, 0};
}

void ParticleTargetMove::Update() { Pull(Time::unscaledDeltaTime()); }

void ParticleTargetMove::Pull(float dt) {
  if (!isActive || IsNull(par)) return;
  arrCount = par->GetParticles(arrPar);
  if (arrCount == 0) {
    isActive = false;
    par->Stop();
    speedAdd = 0;
    return;
  }
  speedAdd += speedAddDelta * dt;
  const float step = (speed + speedAdd) * dt;
  bool arrived = false;
  for (int i = 0; i < arrCount; ++i) {
    Particle& p = arrPar[static_cast<size_t>(i)];
    const Vector3 to = wPos - p.position;
    if (glm::length(to) <= step) {
      p.position = wPos;
      p.remainingLifetime = 0;
      arrived = true;
    } else {
      p.position += EngineMath::Normalize(to) * step;
    }
  }
  if (arrived) par->emission.rateOverTimeMultiplier = 0;
  par->SetParticles(arrPar, arrCount);
}

void ParticleTargetMove::OnParticleSystemStopped() {
  if (callback) callback();
}
