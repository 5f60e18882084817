#pragma once
// Action watcher over a rich text's links: a click reaches Callback as one
// text, the link's fields (label first) joined by ",". The fields come from
// the shown text, so scripts treat them as untrusted.

#include <string>

#include "mvvm/watcher/EventWatcher.h"
#include "richtext/RichTextLinkController.h"

namespace Oskrel::MVVM::Watcher {

class RichTextLinkClickWatcher : public ActionComponentWatcher<RichText::Links::RichTextLinkController, std::string> {
  QUOR_OBJECT(Oskrel::MVVM::Watcher::RichTextLinkClickWatcher, "Oskrel.MVVM.Watcher.RichTextLinkClickWatcher",
              ViewWatcher)
 public:
  static void Describe(platform::TypeBuilder<RichTextLinkClickWatcher>& b);

 protected:
  void OnBind(RichText::Links::RichTextLinkController& links) override;
};

}  // namespace Oskrel::MVVM::Watcher
