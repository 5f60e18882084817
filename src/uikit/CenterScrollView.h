#pragma once
// A centred picker: a virtualised list that highlights the visible item in
// the middle and announces each new middle item (0-based index).

#include <memory>

#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ListViewAdapter.h"
#include "uikit/SourcedListView.h"

namespace Fendo {

struct MyParams : platform::ListViewParams {
  float selectedAlpha = 1;
  float nonSelectedAlpha = 0.5f;
};

class MyItemViewsHolder : public platform::ListViewsHolder {
 public:
  std::shared_ptr<platform::CanvasGroup> canvasGroup;
  void CollectViews() override {
    auto go = root ? root->gameObject() : nullptr;
    canvasGroup = go ? go->GetComponent<platform::CanvasGroup>() : nullptr;
  }
};

class CenterScrollView : public Oskrel::SourcedListView {
  QUOR_OBJECT(Fendo::CenterScrollView, "Fendo.CenterScrollView", platform::ListViewAdapter)
 public:
  static void Describe(platform::TypeBuilder<CenterScrollView>& b) { b.DisallowMultiple(); }

  CenterScrollView() { SetParams(std::make_unique<MyParams>()); }
  MyParams& Picker() const { return static_cast<MyParams&>(Params()); }

  platform::Event<void(int)> OnSelect;
  int SelectedValue() const { return selectedValue; }

 protected:
  std::unique_ptr<platform::ListViewsHolder> CreateViewsHolder(int itemIndex) override {
    return NewViewsHolder<MyItemViewsHolder>(itemIndex);
  }
  void OnFrame() override {
    if (!IsInitialized() || VisibleItemsCount() == 0) return;
    auto* middle = GetItemViewsHolder(VisibleItemsCount() / 2);
    const int previous = selectedValue;
    selectedValue = middle->ItemIndex;
    for (int i = 0; i < VisibleItemsCount(); ++i) {
      auto* h = static_cast<MyItemViewsHolder*>(GetItemViewsHolder(i));
      if (h->canvasGroup) h->canvasGroup->alpha = h == middle ? Picker().selectedAlpha : Picker().nonSelectedAlpha;
    }
    if (selectedValue != previous) OnSelect.Invoke(selectedValue);
  }

 private:
  // Starts at 1: a first middle item of index 1 is not announced.
  int selectedValue = 1;
};

}  // namespace Fendo
