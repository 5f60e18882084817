#include "platform/Skeleton.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Renderers.h"
#include "platform/Time.h"

namespace platform {

namespace {
[[maybe_unused]] const bool kRegistered = (ComponentRegistry::Instance().Register<SkeletonAnimation>(),
                                           ComponentRegistry::Instance().Register<SkeletonGraphic>(),
                                           ComponentRegistry::Instance().Register<SkeletonRenderCopy>(), true);
}

const SkeletonAnimationInfo* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& a : Animations)
    if (a.Name == name) return &a;
  return nullptr;
}

SkeletonData SkeletonDataAsset::GetSkeletonData() const {
  SkeletonData d = data;
  d.X *= scale;
  d.Y *= scale;
  d.Width *= scale;
  d.Height *= scale;
  return d;
}

SkeletonAnimationState::Track& SkeletonAnimationState::TrackAt(int index) {
  if (index >= static_cast<int>(tracks_.size())) tracks_.resize(static_cast<size_t>(index) + 1);
  return tracks_[static_cast<size_t>(index)];
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  const SkeletonAnimationInfo* info = data_ ? data_->data.FindAnimation(name) : nullptr;
  if (track < 0 || !info) {
    Debug::LogError("Animation not found: " + name + (track < 0 ? " (bad track " + std::to_string(track) + ")" : ""));
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->TrackIndex = track;
  e->AnimationName = name;
  e->Loop = loop;
  e->AnimationEnd = info->Duration;
  auto& t = TrackAt(track);
  t.mixingFrom.reset();
  t.mixTime = 0;
  t.current = e;
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::SetEmptyAnimation(int track, float mixDuration) {
  if (track < 0) return nullptr;
  auto e = std::make_shared<TrackEntry>();
  e->TrackIndex = track;
  e->MixDuration = std::max(mixDuration, 0.0f);
  auto& t = TrackAt(track);
  t.mixingFrom = (t.current && !t.current->IsEmptyAnimation()) ? t.current : nullptr;
  t.mixTime = 0;
  t.current = e;
  if (t.mixingFrom && e->MixDuration <= 0) {
    t.mixingFrom->Alpha = 0;
    t.mixingFrom.reset();
  }
  if (!t.mixingFrom) t.current.reset();
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[static_cast<size_t>(track)].current;
}

std::shared_ptr<TrackEntry> SkeletonAnimationState::MixingFrom(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[static_cast<size_t>(track)].mixingFrom;
}

void SkeletonAnimationState::RemoveComplete(const CompleteHandler& h) {
  auto it = std::find(complete_.begin(), complete_.end(), h);
  if (it != complete_.end()) complete_.erase(it);
}

void SkeletonAnimationState::FireComplete(const std::shared_ptr<TrackEntry>& e) {
  ++e->Completions;
  auto handlers = complete_;
  for (auto& h : handlers) {
    if (!h) continue;
    try {
      h(e);
    } catch (const std::exception& ex) {
      Debug::LogError(std::string("AnimationState.Complete: ") + ex.what());
    }
  }
}

void SkeletonAnimationState::Update(float dt) {
  if (dt <= 0) return;
  std::vector<std::shared_ptr<TrackEntry>> completed;
  for (auto& t : tracks_) {
    if (t.mixingFrom) {
      t.mixTime += dt;
      t.mixingFrom->TrackTime += dt;
      const float mix = t.current ? t.current->MixDuration : 0;
      t.mixingFrom->Alpha = mix > 0 ? std::max(0.0f, 1 - t.mixTime / mix) : 0;
      if (t.mixTime >= mix) {
        t.mixingFrom.reset();
        if (t.current && t.current->IsEmptyAnimation()) t.current.reset();
      }
    }
    auto e = t.current;
    if (!e || e->IsEmptyAnimation()) continue;
    const float before = e->TrackTime;
    e->TrackTime += dt;
    const float end = e->AnimationEnd;
    if (end <= 0) {
      if (before == 0) completed.push_back(e);  // a zero-length entry completes at once
      continue;
    }
    if (e->Loop) {
      int loopsBefore = static_cast<int>(before / end);
      int loopsAfter = static_cast<int>(e->TrackTime / end);
      for (int k = loopsBefore; k < loopsAfter; ++k) completed.push_back(e);
    } else if (before < end && e->TrackTime >= end) {
      completed.push_back(e);
    }
  }
  for (auto& e : completed) FireComplete(e);
}

std::shared_ptr<SkeletonAnimationState> SkeletonComponentBase::AnimationState() {
  if (!state_ && !IsNull(skeletonDataAsset)) state_ = std::make_shared<SkeletonAnimationState>(skeletonDataAsset);
  return state_;
}

void SkeletonComponentBase::Initialize() { state_.reset(); }

void SkeletonComponentBase::OnEnable() {
  std::weak_ptr<SkeletonComponentBase> self = std::static_pointer_cast<SkeletonComponentBase>(shared_from_this());
  hook_.Attach([self] {
    auto s = self.lock();
    if (!s || s->IsDestroyed() || !s->isActiveAndEnabled() || !s->state_) return;
    s->state_->Update(Time::deltaTime());
  });
}

void SkeletonComponentBase::OnDisable() { hook_.Detach(); }

void SkeletonAnimation::Describe(TypeBuilder<SkeletonAnimation>& b) {
  b.Field("skeletonDataAsset", &SkeletonAnimation::skeletonDataAsset)
      .Field("loop", &SkeletonAnimation::loop)
      .Field("AnimationName", &SkeletonAnimation::animationName_);
}

bool SkeletonAnimation::SetAnimationName(const std::string& name) {
  auto state = AnimationState();
  if (!state) {
    Debug::LogError("SkeletonAnimation: no skeleton data", this);
    return false;
  }
  if (!state->SetAnimation(0, name, loop)) return false;
  animationName_ = name;
  return true;
}

void SkeletonGraphic::Describe(TypeBuilder<SkeletonGraphic>& b) {
  b.Field("skeletonDataAsset", &SkeletonGraphic::skeletonDataAsset);
}

std::shared_ptr<MeshRenderer> SkeletonRenderCopy::meshRenderer() const { return GetComponent<MeshRenderer>(); }

}  // namespace platform
