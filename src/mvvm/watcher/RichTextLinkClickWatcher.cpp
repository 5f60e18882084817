#include "mvvm/watcher/RichTextLinkClickWatcher.h"

namespace Oskrel::MVVM::Watcher {

void RichTextLinkClickWatcher::Describe(platform::TypeBuilder<RichTextLinkClickWatcher>& b) {
  b.DisallowMultiple().Requires<RichText::Links::RichTextLinkController>();
  DescribeTarget(b);
}

void RichTextLinkClickWatcher::OnBind(RichText::Links::RichTextLinkController& links) {
  if (!links.onClick) return;
  links.onClick->AddListener(
      WhileAlive(*this, [](RichTextLinkClickWatcher& w, const RichText::Links::LinkArgs& fields) {
        std::string joined;
        for (size_t i = 0; i < fields.size(); ++i) joined += (i ? "," : "") + fields[i];
        w.Raise(joined);
      }));
}

}  // namespace Oskrel::MVVM::Watcher
