#pragma once
// Layout as plain, deterministic data: elements declare their sizes, a
// text's preferred size comes from the glyph generator's fixed metrics, and
// fitters size their rectangle from those on request.

#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/ComponentRegistry.h"
#include "platform/RectTransform.h"

namespace platform {

// Which rectangle properties a driver controls (bit flags).
enum class DrivenTransformProperties : unsigned {
  None = 0,
  AnchoredPositionX = 1 << 1,
  AnchoredPositionY = 1 << 2,
  AnchorMinX = 1 << 5,
  AnchorMinY = 1 << 6,
  AnchorMaxX = 1 << 7,
  AnchorMaxY = 1 << 8,
  SizeDeltaX = 1 << 9,
  SizeDeltaY = 1 << 10,
  PivotX = 1 << 11,
  PivotY = 1 << 12,
};
constexpr DrivenTransformProperties operator|(DrivenTransformProperties a, DrivenTransformProperties b) {
  return static_cast<DrivenTransformProperties>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr DrivenTransformProperties kDrivenAnchors =
    DrivenTransformProperties::AnchorMinX | DrivenTransformProperties::AnchorMinY |
    DrivenTransformProperties::AnchorMaxX | DrivenTransformProperties::AnchorMaxY;

// Records which rectangles a component drives (the editor greys them out).
class DrivenRectTransformTracker {
 public:
  struct Entry {
    const Object* driver;
    std::weak_ptr<RectTransform> rect;
    DrivenTransformProperties properties;
  };
  void Add(const Object* driver, const std::shared_ptr<RectTransform>& rect, DrivenTransformProperties props) {
    entries_.push_back({driver, rect, props});
  }
  void Clear() { entries_.clear(); }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

// A component that reports its sizes to layout.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float minWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  // The highest priority on the object wins.
  virtual int layoutPriority() const { return 0; }
};

// Declared sizes; −1 leaves a size to the other elements.
class LayoutElement : public Behaviour, public ILayoutElement {
  QUOR_OBJECT(platform::LayoutElement, "Engine.UI.LayoutElement", Behaviour)
 public:
  static void Describe(TypeBuilder<LayoutElement>& b);
  float minWidth() const override { return minWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredWidth() const override { return preferredWidth_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return 1; }
  void SetMinWidth(float v) { minWidth_ = v; }
  void SetMinHeight(float v) { minHeight_ = v; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; }

 private:
  float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
};

class LayoutUtility {
 public:
  // Axis 0 horizontal, 1 vertical. The largest size of the enabled layout
  // elements of the highest priority on the object; 0 when none declares
  // one. The preferred size is at least the min size.
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
};

class LayoutRebuilder {
 public:
  // Headless layout is applied at once: every fitter on the object and
  // below sets its sizes (horizontal, then vertical).
  static void ForceRebuildLayoutImmediate(const std::shared_ptr<RectTransform>& rect);
  // The same, deferred to the next call of ForceRebuildLayoutImmediate or
  // the frame's canvas pass; here counted and applied at once.
  static void MarkLayoutForRebuild(const std::shared_ptr<RectTransform>& rect);
  static int MarkCount();
};

// A controller that sets its rectangle's size on the horizontal and the
// vertical pass.
class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

class ContentSizeFitter : public Behaviour, public ILayoutController {
  QUOR_OBJECT(platform::ContentSizeFitter, "Engine.UI.ContentSizeFitter", Behaviour)
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  static void Describe(TypeBuilder<ContentSizeFitter>& b);

  FitMode horizontalFit() const { return horizontalFit_; }
  void SetHorizontalFit(FitMode m) { horizontalFit_ = m; SetDirty(); }
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode m) { verticalFit_ = m; SetDirty(); }

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  const DrivenRectTransformTracker& tracker() const { return tracker_; }

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { tracker_.Clear(); }
  // Sizes one axis by its fit mode (the overridable step).
  virtual void HandleSelfFittingAlongAxis(int axis);
  void SetDirty();
  std::shared_ptr<RectTransform> rectTransform() const { return std::dynamic_pointer_cast<RectTransform>(transform()); }

  DrivenRectTransformTracker tracker_;

 private:
  FitMode horizontalFit_ = FitMode::Unconstrained;
  FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace platform
