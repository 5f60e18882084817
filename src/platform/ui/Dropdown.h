#pragma once
// A choice among a list of options. Setting the value clamps it to the
// options and raises onValueChanged once per real change; clearing and
// appending options raises nothing and leaves the caption as it was until
// the value changes or RefreshShownValue runs.

#include <memory>
#include <string>
#include <vector>

#include "platform/SpriteAtlas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Text;
class Image;

class Dropdown : public Selectable {
  QUOR_OBJECT(platform::Dropdown, "Engine.UI.Dropdown", Selectable)
 public:
  struct OptionData {
    std::string text;
    std::shared_ptr<Sprite> image;
    static void DescribeRecord(RecordBuilder<OptionData>& b);
  };

  static void Describe(TypeBuilder<Dropdown>& b);

  int value() const { return value_; }
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  UIEvent<int>& onValueChanged() { return onValueChanged_; }

  const std::vector<OptionData>& options() const { return options_; }
  void ClearOptions() { options_.clear(); }
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);

  // Where the chosen option's text and image are shown; either may be unset.
  const std::shared_ptr<Text>& captionText() const { return captionText_; }
  void SetCaptionText(std::shared_ptr<Text> t) { captionText_ = std::move(t); }
  const std::shared_ptr<Image>& captionImage() const { return captionImage_; }
  void SetCaptionImage(std::shared_ptr<Image> i) { captionImage_ = std::move(i); }
  // Shows the current option in the caption (empty without options).
  void RefreshShownValue();

  // The user action: pick the option at this index from the open list;
  // ignored while not interactable or inactive.
  void Choose(int index);

 private:
  // To [0, count - 1], the upper bound winning: -1 while there are no options.
  int ClampValue(int v) const;
  void Set(int v, bool notify);

  int value_ = 0;
  std::vector<OptionData> options_;
  std::shared_ptr<Text> captionText_;
  std::shared_ptr<Image> captionImage_;
  UIEvent<int> onValueChanged_;
};

}  // namespace platform
