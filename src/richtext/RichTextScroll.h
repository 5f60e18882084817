#pragma once
// A marquee: beside a rich-text renderer inside a clipping mask, the texts
// written to Text queue up and each scrolls in turn from the mask's start
// line to the left until out of view, `loop` times, then the next one;
// onComplete when the queue runs empty.

#include <deque>
#include <memory>
#include <string>

#include "platform/Ease.h"
#include "platform/MonoBehaviour.h"
#include "platform/RectTransform.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/ui/RichMeshText.h"
#include "platform/ui/UIEvent.h"

class RichTextScroll : public platform::MonoBehaviour {
  QUOR_OBJECT(RichTextScroll, "RichTextScroll", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<RichTextScroll>& b);

  std::shared_ptr<platform::RichMeshText> target;
  std::shared_ptr<platform::RectTransform> mask;
  int loop = 3;
  float interval = 1;
  float speed = 150;
  platform::LoopType loopType = platform::LoopType::Restart;
  platform::Ease ease = platform::Ease::Linear;
  bool ignoreTimeScale = true;
  std::shared_ptr<platform::UIEvent<>> onTweenStepComplete = std::make_shared<platform::UIEvent<>>();
  std::shared_ptr<platform::UIEvent<>> onTweenComplete = std::make_shared<platform::UIEvent<>>();
  std::shared_ptr<platform::UIEvent<>> onComplete = std::make_shared<platform::UIEvent<>>();

  // The renderer's current text (the one scrolling).
  std::string Text() const;
  // Queues the text; starts scrolling when idle (its first step runs now).
  void SetText(const std::string& text);

  bool isScrolling() const { return _isScrolling; }
  size_t QueuedCount() const { return _textQueue.size(); }
  const std::shared_ptr<platform::Sequence>& CurrentSequence() const { return sequence_; }

  // The editor's add/reset: takes the renderer beside it, its rectangle and its parent.
  void Reset();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  static platform::Routine Scrolling(std::weak_ptr<RichTextScroll> self);
  void TakeDefaults();

  std::shared_ptr<platform::RectTransform> _textRectTransform;
  std::deque<std::string> _textQueue;
  bool _isScrolling = false;
  std::shared_ptr<platform::Sequence> sequence_;
  std::shared_ptr<platform::Coroutine> routine_;
};
