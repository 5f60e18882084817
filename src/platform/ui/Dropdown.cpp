#include "platform/ui/Dropdown.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

void Dropdown::OptionData::DescribeRecord(RecordBuilder<OptionData>& b) {
  b.Field("m_Text", &OptionData::text).Field("m_Image", &OptionData::image);
}

void Dropdown::Describe(TypeBuilder<Dropdown>& b) {
  b.Field("m_Value", &Dropdown::value_)
      .Field("m_Options", &Dropdown::options_)
      .Field("m_CaptionText", &Dropdown::captionText_)
      .Field("m_CaptionImage", &Dropdown::captionImage_);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back(OptionData{t, nullptr});
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
}

int Dropdown::ClampValue(int v) const {
  int hi = static_cast<int>(options_.size()) - 1;
  if (v < 0) v = 0;
  if (v > hi) v = hi;
  return v;
}

void Dropdown::Set(int v, bool notify) {
  int c = ClampValue(v);
  if (c == value_) return;
  value_ = c;
  RefreshShownValue();
  if (notify) onValueChanged_.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  const OptionData* shown =
      value_ >= 0 && value_ < static_cast<int>(options_.size()) ? &options_[static_cast<size_t>(value_)] : nullptr;
  if (!IsNull(captionText_)) captionText_->SetText(shown ? shown->text : "");
  if (!IsNull(captionImage_)) {
    captionImage_->SetSprite(shown ? shown->image : nullptr);
    captionImage_->SetEnabled(shown && shown->image);
  }
}

void Dropdown::Choose(int index) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetValue(index);
}

}  // namespace platform
