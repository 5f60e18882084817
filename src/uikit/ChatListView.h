#pragma once
// A virtualised list whose items size themselves to their content (chat
// messages): every filled view is measured again with its content-size
// fitter.

#include <memory>
#include <unordered_set>

#include "platform/ComponentRegistry.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ListViewAdapter.h"
#include "uikit/ListDataSource.h"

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

class ChatListView : public platform::ListViewAdapter {
  QUOR_OBJECT(Oskrel::ChatListView, "Oskrel.ChatListView", platform::ListViewAdapter)
 public:
  using IDataSource = ListDataSource;
  static void Describe(platform::TypeBuilder<ChatListView>& b) { b.DisallowMultiple(); }

  std::shared_ptr<IDataSource> DataSource;
  size_t SetUpCount() const { return viewsHodlerHashSet_.size(); }

 protected:
  void OnInitialized() override {
    ListViewAdapter::OnInitialized();
    if (DataSource) DataSource->OnInitialized();
  }
  std::unique_ptr<platform::ListViewsHolder> CreateViewsHolder(int itemIndex) override {
    auto h = std::make_unique<ChatMessageViewsHolder>();
    h->Init(NewItemInstance(), itemIndex);
    h->CollectViews();
    return h;
  }
  void UpdateViewsHolder(platform::ListViewsHolder& h) override {
    // Measured whatever the fill says.
    SetUpViews::Setup(DataSource, "Oskrel.ChatListView", viewsHodlerHashSet_, h, h.root);
    h.MarkForRebuild();
    ScheduleComputeVisibilityTwinPass(true);
  }
  void OnBeforeRecycleOrDisableViewsHolder(platform::ListViewsHolder& h, int newIndex) override {
    ListViewAdapter::OnBeforeRecycleOrDisableViewsHolder(h, newIndex);
    SetUpViews::Remove(DataSource, viewsHodlerHashSet_, h, h.root);
  }

 private:
  std::unordered_set<const platform::ListViewsHolder*> viewsHodlerHashSet_;
};

}  // namespace Oskrel
