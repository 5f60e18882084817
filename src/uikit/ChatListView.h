#pragma once
// A virtualised list whose items size themselves to their content (chat
// messages): every filled view is measured again with its content-size
// fitter.

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ListViewAdapter.h"
#include "uikit/SourcedListView.h"

namespace Oskrel {

// Keeps its root's fitter off except while the layout measures the item.
class ChatMessageViewsHolder : public platform::ListViewsHolder {
 public:
  void CollectViews() override {
    ListViewsHolder::CollectViews();
    auto go = root ? root->gameObject() : nullptr;
    ContentSizeFitter = go ? go->GetComponent<platform::ContentSizeFitter>() : nullptr;
    if (ContentSizeFitter) ContentSizeFitter->SetEnabled(false);
  }
  void MarkForRebuild() override {
    ListViewsHolder::MarkForRebuild();
    if (ContentSizeFitter) ContentSizeFitter->SetEnabled(true);
  }
  void UnmarkForRebuild() override {
    if (ContentSizeFitter) ContentSizeFitter->SetEnabled(false);
    ListViewsHolder::UnmarkForRebuild();
  }
  const std::shared_ptr<platform::ContentSizeFitter>& Fitter() const { return ContentSizeFitter; }

 private:
  std::shared_ptr<platform::ContentSizeFitter> ContentSizeFitter;
};

class ChatListView : public SourcedListView {
  QUOR_OBJECT(Oskrel::ChatListView, "Oskrel.ChatListView", platform::ListViewAdapter)
 public:
  static void Describe(platform::TypeBuilder<ChatListView>& b) { b.DisallowMultiple(); }

 protected:
  std::unique_ptr<platform::ListViewsHolder> CreateViewsHolder(int itemIndex) override {
    return NewViewsHolder<ChatMessageViewsHolder>(itemIndex);
  }
  void UpdateViewsHolder(platform::ListViewsHolder& h) override {
    // Measured whatever the fill says.
    SetUpView(h);
    h.MarkForRebuild();
    ScheduleComputeVisibilityTwinPass(true);
  }
};

}  // namespace Oskrel
