#include "richtext/RichTextScroll.h"

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

std::shared_ptr<platform::RectTransform> RectOf(const std::shared_ptr<platform::Transform>& t) {
  return std::dynamic_pointer_cast<platform::RectTransform>(t);
}

}  // namespace

void RichTextScroll::Describe(platform::TypeBuilder<RichTextScroll>& b) {
  b.Requires<platform::RichMeshText>();
  b.Field("target", &RichTextScroll::target)
      .Field("mask", &RichTextScroll::mask)
      .Field("loop", &RichTextScroll::loop)
      .Field("interval", &RichTextScroll::interval)
      .Field("speed", &RichTextScroll::speed)
      .Field("loopType", &RichTextScroll::loopType)
      .Field("ease", &RichTextScroll::ease)
      .Field("ignoreTimeScale", &RichTextScroll::ignoreTimeScale);
}

void RichTextScroll::Awake() { TakeDefaults(); }

void RichTextScroll::TakeDefaults() {
  if (platform::IsNull(target)) return;
  if (platform::IsNull(_textRectTransform)) _textRectTransform = RectOf(target->transform());
  if (platform::IsNull(mask)) {
    auto t = target->transform();
    mask = t ? RectOf(t->parent()) : nullptr;
  }
}

void RichTextScroll::Reset() {
  _textQueue.clear();
  auto go = gameObject();
  target = go ? go->GetComponent<platform::RichMeshText>() : nullptr;
  _textRectTransform = nullptr;
  mask = nullptr;
  TakeDefaults();
}

std::string RichTextScroll::Text() const { return platform::IsNull(target) ? std::string() : target->text(); }

void RichTextScroll::SetText(const std::string& text) {
  _textQueue.push_back(text);
  if (_isScrolling) return;
  // Refused (with the engine's error line) on an inactive object: the text
  // stays queued and the marquee idle.
  routine_ = StartCoroutine(Scrolling(std::static_pointer_cast<RichTextScroll>(shared_from_this())));
}

void RichTextScroll::OnDisable() {
  _textQueue.clear();
  // Deactivating the object ends the routine: nothing would ever clear the
  // flag or finish the wait, so the marquee is reset to idle here and its
  // sequence dropped unfinished. Disabling the component alone leaves both.
  auto go = gameObject();
  if (go && !go->activeInHierarchy() && _isScrolling) {
    _isScrolling = false;
    if (routine_) StopCoroutine(routine_);
    routine_.reset();
    if (sequence_) sequence_->Kill(false);
    sequence_.reset();
  }
}

platform::Routine RichTextScroll::Scrolling(std::weak_ptr<RichTextScroll> weak) {
  float beginX = 0;
  {
    auto self = weak.lock();
    if (!self || self->IsDestroyed()) co_return;
    if (platform::IsNull(self->mask) || platform::IsNull(self->target) || platform::IsNull(self->_textRectTransform)) {
      platform::Debug::LogError("RichTextScroll: no target text or mask", self.get());
      co_return;
    }
    beginX = self->mask->rect().width * self->mask->pivot().x;
  }
  for (;;) {
    std::shared_ptr<platform::Sequence> seq;
    {
      auto self = weak.lock();
      if (!self || self->IsDestroyed()) co_return;
      if (self->_textQueue.empty()) {
        self->_isScrolling = false;
        self->sequence_.reset();
        self->routine_.reset();
        self->onComplete->Invoke();
        co_return;
      }
      std::string next = std::move(self->_textQueue.front());
      self->_textQueue.pop_front();
      if (platform::IsNull(self->target) || platform::IsNull(self->_textRectTransform)) {
        platform::Debug::LogError("RichTextScroll: the target text is gone", self.get());
        self->_isScrolling = false;
        co_return;
      }
      self->target->SetText(next);
      const float w = self->target->preferredWidth();
      self->_isScrolling = true;
      auto rt = self->_textRectTransform;
      auto p = rt->localPosition();
      rt->SetLocalPosition({beginX, p.y, p.z});

      const float distance = w + beginX;
      const float duration = self->speed != 0 ? distance / self->speed : 0.0f;
      std::weak_ptr<platform::RectTransform> weakRect = rt;
      auto move = platform::Tweens::To<float>(
          [weakRect] {
            auto r = weakRect.lock();
            return r ? r->localPosition().x : 0.0f;
          },
          [weakRect](const float& x) {
            if (auto r = weakRect.lock(); r && !r->IsDestroyed()) {
              auto lp = r->localPosition();
              r->SetLocalPosition({x, lp.y, lp.z});
            }
          },
          -distance, duration);
      move->SetTarget(rt);
      move->SetEase(self->ease).SetUpdate(self->ignoreTimeScale);
      seq = platform::Tweens::NewSequence();
      seq->SetUpdate(self->ignoreTimeScale);
      seq->AppendInterval(self->interval);
      seq->Append(move);
      seq->SetLoops(self->loop, self->loopType);
      // The sequence may outlive the component: its callbacks check first.
      seq->OnStepComplete([weak] {
        if (auto s = weak.lock(); s && !s->IsDestroyed()) s->onTweenStepComplete->Invoke();
      });
      seq->OnComplete([weak] {
        if (auto s = weak.lock(); s && !s->IsDestroyed()) s->onTweenComplete->Invoke();
      });
      seq->Play();
      self->sequence_ = seq;
    }
    // Ends on completion or on a kill, so an outside kill cannot hang it.
    co_yield seq->WaitForCompletion();
  }
}
