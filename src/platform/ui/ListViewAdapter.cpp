#include "platform/ui/ListViewAdapter.h"

#include <algorithm>
#include <exception>

#include "platform/Time.h"
#include "platform/ui/Layout.h"

namespace platform {

void ListViewsHolder::Init(std::shared_ptr<GameObject> instance, int itemIndex) {
  root = std::dynamic_pointer_cast<RectTransform>(instance->transform());
  ItemIndex = itemIndex;
}

void ListViewAdapter::Describe(TypeBuilder<ListViewAdapter>& b) { b.DisallowMultiple(); }

ListViewAdapter::~ListViewAdapter() = default;

void ListViewAdapter::Init() {
  if (initialized_) return;
  initialized_ = true;
  OnInitialized();
}

std::shared_ptr<GameObject> ListViewAdapter::NewItemInstance() {
  auto& p = Params();
  if (IsNull(p.itemPrefab)) return GameObject::CreateWithRectTransform("Item", p.content);
  auto go = Instantiate(p.itemPrefab, p.content);
  go->SetActive(true);
  return go;
}

std::unique_ptr<ListViewsHolder> ListViewAdapter::CreateViewsHolder(int itemIndex) {
  auto h = std::make_unique<ListViewsHolder>();
  h->Init(NewItemInstance(), itemIndex);
  h->CollectViews();
  return h;
}

int ListViewAdapter::Lines() const {
  const int per = std::max(1, Params().cellsPerLine);
  return (count_ + per - 1) / per;
}

void ListViewAdapter::EnsureLines() const {
  const int lines = Lines();
  if (!linesDirty_ && static_cast<int>(lineStarts_.size()) == lines) return;
  const int per = std::max(1, Params().cellsPerLine);
  lineStarts_.assign(static_cast<size_t>(lines), 0);
  lineSizes_.assign(static_cast<size_t>(lines), 0);
  float y = 0;
  for (int l = 0; l < lines; ++l) {
    float size = 0;
    for (int i = l * per; i < std::min(count_, (l + 1) * per); ++i) size = std::max(size, sizes_[static_cast<size_t>(i)]);
    lineStarts_[static_cast<size_t>(l)] = y;
    lineSizes_[static_cast<size_t>(l)] = size;
    y += size + Params().spacing;
  }
  linesDirty_ = false;
}

float ListViewAdapter::LineSize(int line) const {
  EnsureLines();
  return lineSizes_[static_cast<size_t>(line)];
}

float ListViewAdapter::LineStart(int line) const {
  EnsureLines();
  return lineStarts_[static_cast<size_t>(line)];
}

float ListViewAdapter::ContentSize() const {
  const int lines = Lines();
  if (lines == 0) return 0;
  return LineStart(lines - 1) + LineSize(lines - 1);
}

float ListViewAdapter::ViewportSize() const {
  auto& p = Params();
  auto view = !IsNull(p.viewport) ? p.viewport : std::dynamic_pointer_cast<RectTransform>(transform());
  return view ? view->rect().height : 0;
}

float ListViewAdapter::ItemSize(int itemIndex) const {
  if (itemIndex < 0 || itemIndex >= count_) return 0;
  return sizes_[static_cast<size_t>(itemIndex)];
}

ListViewsHolder* ListViewAdapter::GetItemViewsHolder(int pos) const {
  if (pos < 0 || pos >= static_cast<int>(visible_.size())) return nullptr;
  return visible_[static_cast<size_t>(pos)].get();
}

ListViewsHolder* ListViewAdapter::GetItemViewsHolderIfVisible(int itemIndex) const {
  for (const auto& h : visible_)
    if (h->ItemIndex == itemIndex) return h.get();
  return nullptr;
}

void ListViewAdapter::ResetItems(int count) {
  // Every view goes back: the items behind them are new.
  count_ = std::max(0, count);
  sizes_.assign(static_cast<size_t>(count_), Params().defaultItemSize);
  linesDirty_ = true;
  std::vector<std::unique_ptr<ListViewsHolder>> old;
  old.swap(visible_);
  std::exception_ptr error;
  for (auto& h : old) {
    try {
      Recycle(std::move(h));
    } catch (...) {
      if (!error) error = std::current_exception();
    }
  }
  if (error) std::rethrow_exception(error);
  Layout();
}

void ListViewAdapter::InsertItems(int index, int count) {
  if (count <= 0 || index < 0 || index > count_) return;
  sizes_.insert(sizes_.begin() + index, static_cast<size_t>(count), Params().defaultItemSize);
  count_ += count;
  linesDirty_ = true;
  Refresh();
}

void ListViewAdapter::RemoveItems(int index, int count) {
  if (count <= 0 || index < 0 || index >= count_) return;
  count = std::min(count, count_ - index);
  sizes_.erase(sizes_.begin() + index, sizes_.begin() + index + count);
  count_ -= count;
  linesDirty_ = true;
  Refresh();
}

void ListViewAdapter::Refresh() {
  // Keeps the sizes; every visible view is bound again.
  std::vector<float> sizes = sizes_;
  int count = count_;
  ResetItems(count);
  sizes_ = std::move(sizes);
  linesDirty_ = true;
  Layout();
}

void ListViewAdapter::SetScrollOffset(float offset) {
  const float before = offset_;
  offset_ = offset;
  Layout();
  if (offset_ != before) NotifyScroll();
}

void ListViewAdapter::NotifyScroll() {
  const float range = ContentSize() - ViewportSize();
  ScrollPositionChanged.Invoke(range > 0 ? static_cast<double>(offset_ / range) : 0.0);
}

void ListViewAdapter::Layout() {
  if (inLayout_) return;
  inLayout_ = true;
  struct Reset {
    bool& f;
    ~Reset() { f = false; }
  } reset{inLayout_};
  for (int round = 0; round < 3; ++round) {
    const float range = std::max(0.0f, ContentSize() - ViewportSize());
    offset_ = std::clamp(offset_, 0.0f, range);
    ComputeVisibility();
    if (!twinScheduled_) break;
    RunTwinPass();
  }
}

void ListViewAdapter::Recycle(std::unique_ptr<ListViewsHolder> h) {
  ListViewsHolder& ref = *h;
  pool_.push_back(std::move(h));
  if (ref.root) {
    if (auto go = ref.root->gameObject()) go->SetActive(false);
  }
  OnBeforeRecycleOrDisableViewsHolder(ref, -1);
}

void ListViewAdapter::ComputeVisibility() {
  const int per = std::max(1, Params().cellsPerLine);
  const float view = ViewportSize();
  int first = count_, last = -1;
  const int lines = Lines();
  EnsureLines();
  // The first line ending below the offset, then every line starting above
  // the view's end.
  int l = static_cast<int>(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset_) - lineStarts_.begin()) - 1;
  l = std::max(0, l);
  for (; l < lines && lineStarts_[static_cast<size_t>(l)] < offset_ + view; ++l) {
    if (lineStarts_[static_cast<size_t>(l)] + lineSizes_[static_cast<size_t>(l)] <= offset_) continue;
    first = std::min(first, l * per);
    last = std::max(last, std::min(count_, (l + 1) * per) - 1);
  }
  std::exception_ptr error;
  // Out of range: recycled.
  for (size_t i = 0; i < visible_.size();) {
    const int idx = visible_[i]->ItemIndex;
    if (idx >= first && idx <= last && idx < count_) {
      ++i;
      continue;
    }
    auto h = std::move(visible_[i]);
    visible_.erase(visible_.begin() + static_cast<std::ptrdiff_t>(i));
    try {
      Recycle(std::move(h));
    } catch (...) {
      if (!error) error = std::current_exception();
    }
  }
  // Newly in range: a pooled or new view, bound.
  for (int idx = first; idx <= last && !error; ++idx) {
    if (GetItemViewsHolderIfVisible(idx)) continue;
    std::unique_ptr<ListViewsHolder> h;
    if (!pool_.empty()) {
      h = std::move(pool_.back());
      pool_.pop_back();
      h->ItemIndex = idx;
      if (h->root) {
        if (auto go = h->root->gameObject()) go->SetActive(true);
      }
    } else {
      try {
        h = CreateViewsHolder(idx);
      } catch (...) {
        error = std::current_exception();
        break;
      }
      if (!h) continue;
      h->ItemIndex = idx;
    }
    try {
      UpdateViewsHolder(*h);
    } catch (...) {
      // Not visible: back to the pool without a recycle report.
      if (h->root) {
        if (auto go = h->root->gameObject()) go->SetActive(false);
      }
      pool_.push_back(std::move(h));
      error = std::current_exception();
      break;
    }
    auto at = std::find_if(visible_.begin(), visible_.end(), [&](const auto& v) { return v->ItemIndex > idx; });
    visible_.insert(at, std::move(h));
  }
  for (auto& h : visible_) Position(*h);
  if (error) {
    twinScheduled_ = false;
    std::rethrow_exception(error);
  }
}

void ListViewAdapter::Position(ListViewsHolder& h) {
  if (!h.root) return;
  auto& p = Params();
  const int per = std::max(1, p.cellsPerLine);
  const int line = h.ItemIndex / per, col = h.ItemIndex % per;
  float x = 0;
  if (per > 1 && !IsNull(p.content)) x = (col + 0.5f) * p.content->rect().width / per - p.content->rect().width / 2;
  h.root->SetAnchoredPosition({x, -(LineStart(line) - offset_)});
}

void ListViewAdapter::ScheduleComputeVisibilityTwinPass(bool withFitters) {
  twinScheduled_ = true;
  twinWithFitters_ = twinWithFitters_ || withFitters;
}

void ListViewAdapter::RunTwinPass() {
  const bool fitters = twinWithFitters_;
  twinScheduled_ = false;
  twinWithFitters_ = false;
  ++twinPasses_;
  if (fitters) ++fitterPasses_;
  for (auto& h : visible_) {
    if (!h->root) continue;
    if (fitters && h->MarkedForRebuild()) {
      LayoutRebuilder::ForceRebuildLayoutImmediate(h->root);
      h->UnmarkForRebuild();
    }
    sizes_[static_cast<size_t>(h->ItemIndex)] = h->root->rect().height;
  }
  linesDirty_ = true;
}

bool ListViewAdapter::SmoothScrollTo(int itemIndex, float duration, float viewportPivot, float itemPivot,
                                     std::function<bool(float)> onProgress, std::function<void()> onDone,
                                     bool overrideCurrent) {
  if (animating_ && !overrideCurrent) return false;
  if (itemIndex < 0 || itemIndex >= count_) return false;
  const int line = itemIndex / std::max(1, Params().cellsPerLine);
  animFrom_ = offset_;
  animTo_ = LineStart(line) + itemPivot * LineSize(line) - viewportPivot * ViewportSize();
  animTo_ = std::clamp(animTo_, 0.0f, std::max(0.0f, ContentSize() - ViewportSize()));
  animTime_ = 0;
  animDuration_ = std::max(0.0f, duration);
  animProgress_ = std::move(onProgress);
  animDone_ = std::move(onDone);
  animating_ = true;
  return true;
}

void ListViewAdapter::Update() {
  if (animating_) {
    animTime_ += Time::unscaledDeltaTime();
    const float t = animDuration_ <= 0 ? 1.0f : std::min(1.0f, animTime_ / animDuration_);
    if (t >= 1) animating_ = false;
    bool go = true;
    SetScrollOffset(animFrom_ + (animTo_ - animFrom_) * t);
    if (animProgress_) go = animProgress_(t);
    if (!go) animating_ = false;
    if (!animating_) {
      auto done = std::move(animDone_);
      animProgress_ = nullptr;
      animDone_ = nullptr;
      if (t >= 1 && done) done();
    }
  }
  OnFrame();
}

}  // namespace platform
