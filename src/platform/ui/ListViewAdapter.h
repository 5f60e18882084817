#pragma once
// A virtualised list: only the item views that are visible exist, bound to
// their items as they scroll in and recycled as they scroll out. Layout is
// deterministic: items (or lines of cells) are laid out top to bottom along
// the content, each its measured size (the default until measured), with
// spacing between; the scroll offset is in pixels from the top.
//
// Subclasses supply the views: CreateViewsHolder makes one, UpdateViewsHolder
// binds it to an item, OnBeforeRecycleOrDisableViewsHolder hears of its
// recycling. A hook that throws leaves the visible set consistent (a view
// whose bind failed is not visible) and the error leaves the layout call.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "platform/GameObject.h"
#include "platform/MonoBehaviour.h"
#include "platform/RectTransform.h"

namespace platform {

class ContentSizeFitter;

// One item view: its root and the item it shows.
class ListViewsHolder {
 public:
  virtual ~ListViewsHolder() = default;
  std::shared_ptr<RectTransform> root;
  int ItemIndex = -1;

  void Init(std::shared_ptr<GameObject> instance, int itemIndex);
  virtual void CollectViews() {}
  virtual void MarkForRebuild() { marked_ = true; }
  virtual void UnmarkForRebuild() { marked_ = false; }
  bool MarkedForRebuild() const { return marked_; }

 private:
  bool marked_ = false;
};

// A grid cell: its views are the cell's own root.
class CellViewsHolder : public ListViewsHolder {
 public:
  std::shared_ptr<RectTransform> views;
  void CollectViews() override { views = root; }
};

struct ListViewParams {
  virtual ~ListViewParams() = default;
  std::shared_ptr<RectTransform> content;
  std::shared_ptr<RectTransform> viewport;
  std::shared_ptr<GameObject> itemPrefab;
  float defaultItemSize = 100;
  float spacing = 0;
  // Cells per line; 1 for a plain list.
  int cellsPerLine = 1;
};

class ListViewAdapter : public MonoBehaviour {
  QUOR_OBJECT(platform::ListViewAdapter, "Engine.UI.ListViewAdapter", MonoBehaviour)
 public:
  static void Describe(TypeBuilder<ListViewAdapter>& b);
  ~ListViewAdapter() override;

  ListViewParams& Params() const { return *params_; }
  bool IsInitialized() const { return initialized_; }
  // Initializes now (otherwise at Start); once.
  void Init();

  // Item counts, as the scripts change them. Indexes are 0-based.
  void ResetItems(int count);
  void InsertItems(int index, int count);
  void RemoveItems(int index, int count);
  void Refresh();
  int GetItemsCount() const { return count_; }

  // Scrolling: pixels from the top, clamped to the content.
  void SetScrollOffset(float offset);
  float ScrollOffset() const { return offset_; }
  float ContentSize() const;
  float ViewportSize() const;
  // Starts a linear scroll bringing the item's itemPivot point to the
  // viewport's viewportPivot point; false while another runs, unless
  // overrideCurrent. onProgress(t) returning false stops it.
  bool SmoothScrollTo(int itemIndex, float duration, float viewportPivot = 0.5f, float itemPivot = 0.5f,
                      std::function<bool(float)> onProgress = {}, std::function<void()> onDone = {},
                      bool overrideCurrent = false);
  bool IsSmoothScrolling() const { return animating_; }
  // Normalized scroll position (0 top, 1 bottom) on every change.
  Event<void(double)> ScrollPositionChanged;

  int VisibleItemsCount() const { return static_cast<int>(visible_.size()); }
  // By position among the visible views, in item order.
  ListViewsHolder* GetItemViewsHolder(int visiblePosition) const;
  ListViewsHolder* GetItemViewsHolderIfVisible(int itemIndex) const;
  float ItemSize(int itemIndex) const;

  // Asks for the second pass that measures the visible views again (with
  // their content-size fitters when asked); it runs at the end of the
  // current layout.
  void ScheduleComputeVisibilityTwinPass(bool withFitters);
  int TwinPasses() const { return twinPasses_; }
  int FitterPasses() const { return fitterPasses_; }

 protected:
  void Start() override { Init(); }
  void Update() override;

  virtual void OnInitialized() {}
  // Defaults: a plain holder over a new template instance; binding does nothing.
  virtual std::unique_ptr<ListViewsHolder> CreateViewsHolder(int itemIndex);
  virtual void UpdateViewsHolder(ListViewsHolder& /*holder*/) {}
  virtual void OnBeforeRecycleOrDisableViewsHolder(ListViewsHolder& /*holder*/, int /*newItemIndex*/) {}
  // After the adapter's own work each frame.
  virtual void OnFrame() {}
  // Extended parameters of a subclass, set from its constructor.
  void SetParams(std::unique_ptr<ListViewParams> p) { params_ = std::move(p); }
  // The default view: a new, active instance of the template under content.
  std::shared_ptr<GameObject> NewItemInstance();

 private:
  int Lines() const;
  float LineStart(int line) const;
  float LineSize(int line) const;
  void Layout();
  void ComputeVisibility();
  void RunTwinPass();
  void Recycle(std::unique_ptr<ListViewsHolder> h);
  void Position(ListViewsHolder& h);
  void NotifyScroll();

  std::unique_ptr<ListViewParams> params_ = std::make_unique<ListViewParams>();
  bool initialized_ = false;
  int count_ = 0;
  float offset_ = 0;
  std::vector<float> sizes_;  // per item, measured or default
  // Per line: its start along the content and its size; rebuilt after a
  // size or count change, so a scroll step costs only its visible lines.
  void EnsureLines() const;
  mutable std::vector<float> lineStarts_, lineSizes_;
  mutable bool linesDirty_ = true;
  std::vector<std::unique_ptr<ListViewsHolder>> visible_;
  std::vector<std::unique_ptr<ListViewsHolder>> pool_;
  bool twinScheduled_ = false;
  bool twinWithFitters_ = false;
  int twinPasses_ = 0;
  int fitterPasses_ = 0;
  bool inLayout_ = false;
  bool animating_ = false;
  float animFrom_ = 0, animTo_ = 0, animTime_ = 0, animDuration_ = 0;
  std::function<bool(float)> animProgress_;
  std::function<void()> animDone_;
};

}  // namespace platform
