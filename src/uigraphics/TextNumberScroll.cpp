#include "uigraphics/TextNumberScroll.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/utils/Extension.h"
#include "platform/Ease.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"
#include "platform/Time.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/RichMeshText.h"
#include "platform/ui/Text.h"
#include "uikit/AudioManager.h"

using platform::NumberFormat::SaturateToInt64;

const std::array<std::string_view, 16> TextNumberScroll::_symbols = {
    "", "K", "M", "B", "T", "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI", "AJ", "AK"};

void TextNumberScroll::Describe(platform::TypeBuilder<TextNumberScroll>& b) {
  b.Field("floatCount", &TextNumberScroll::floatCount)
      .Field("duration", &TextNumberScroll::duration)
      .Field("easing", &TextNumberScroll::easing)
      .Field("onceAudio", &TextNumberScroll::onceAudio)
      .Field("scrollAudio", &TextNumberScroll::scrollAudio);
}

namespace {

template <class T>
std::shared_ptr<T> Find(const platform::Component& c) {
  auto go = c.Owner();
  if (!go) return nullptr;
  auto t = go->GetComponent<T>();
  return platform::IsNull(t) ? nullptr : t;
}

template <class T>
std::function<bool(const std::string&)> Writer(const std::shared_ptr<T>& t) {
  return [w = std::weak_ptr<T>(t)](const std::string& s) {
    auto p = w.lock();
    if (platform::IsNull(p)) return false;
    p->SetText(s);
    return true;
  };
}

}  // namespace

std::optional<std::string> TextNumberScroll::GetValue() const {
  if (auto t = Find<platform::Text>(*this)) return t->text();
  if (auto t = Find<platform::MeshText>(*this)) return t->text();
  if (auto t = Find<platform::RichMeshText>(*this)) return t->text();
  return std::nullopt;
}

bool TextNumberScroll::ChooseTextWriter() {
  if (auto t = Find<platform::Text>(*this)) _setTextAction = Writer(t);
  else if (auto m = Find<platform::MeshText>(*this)) _setTextAction = Writer(m);
  else if (auto r = Find<platform::RichMeshText>(*this)) _setTextAction = Writer(r);
  return static_cast<bool>(_setTextAction);
}

void TextNumberScroll::SetValue(int64_t number, bool applyUnitConversion) {
  std::string text = FormatNumber(number, applyUnitConversion);
  // A writer whose component was destroyed is chosen anew.
  if (_setTextAction && _setTextAction(text)) return;
  _setTextAction = nullptr;
  if (!ChooseTextWriter() || !_setTextAction(text)) {
    _setTextAction = nullptr;
    platform::Debug::LogError("TextNumberScroll at " + Extension::ScenePath(*transform()) +
                                  " needs a UI text, a text-mesh text or a rich-text mesh text on the same object",
                              this);
  }
}

std::string TextNumberScroll::FormatNumber(int64_t number, bool applyUnitConversion) const {
  if (number == 0) return "0";
  if (number < LimitValue || !applyUnitConversion) return std::to_string(number);
  // Single precision throughout, as the label always was.
  const float n = static_cast<float>(number);
  int p = static_cast<int>(std::floor(std::log10(n) / 3.f));
  p = std::clamp(p, 0, static_cast<int>(_symbols.size()) - 1);
  const float v = n / std::pow(1000.f, static_cast<float>(p));
  const int decimals = v == std::floor(v) ? 0 : std::clamp(floatCount, 0, 30);
  char buf[96];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string text(buf, r.ec == std::errc() ? r.ptr : buf);
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text + std::string(_symbols[static_cast<size_t>(p)]);
}

std::optional<int64_t> TextNumberScroll::ParseNumber(std::string_view text) {
  // Two-letter suffixes first: "AB" is not read as "B".
  int found = -1;
  for (int pass = 0; pass < 2 && found < 0; ++pass) {
    for (size_t i = 1; i < _symbols.size(); ++i) {
      std::string_view s = _symbols[i];
      if ((s.size() == 2) == (pass == 0) && text.size() >= s.size() && text.substr(text.size() - s.size()) == s) {
        found = static_cast<int>(i);
        break;
      }
    }
  }
  if (found < 0) return platform::NumberFormat::ParseInt64(text);
  std::string_view suffix = _symbols[static_cast<size_t>(found)];
  std::string rest;
  rest.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (text.substr(i, suffix.size()) == suffix) {
      i += suffix.size();
      continue;
    }
    rest += text[i++];
  }
  auto v = platform::NumberFormat::ParseDouble(rest, platform::NumberCulture::Invariant());
  if (!v || !std::isfinite(*v)) return std::nullopt;
  const double power = static_cast<double>(std::pow(1000.f, static_cast<float>(found)));
  return SaturateToInt64(*v * power);
}

float TextNumberScroll::UpdateEasing(float t, EasingType type) {
  return platform::Evaluate(static_cast<platform::Ease>(type), t);
}

void TextNumberScroll::PlayAudio() {
  if (onceAudio && _scrollAudioPlaying) return;
  _scrollAudioPlaying = true;
  Oskrel::AudioManager::Inst()->PlayAudio(scrollAudio);
}

void TextNumberScroll::Scroll(int64_t targetNumber) {
  if (!_targetNumber) {
    _targetNumber = targetNumber;
    SetValue(targetNumber, true);
    return;
  }
  if (*_targetNumber == targetNumber) return;
  StopScroll();
  _targetNumber = targetNumber;
  if (isActiveAndEnabled())
    StartCoroutine(ScrollNumber(std::static_pointer_cast<TextNumberScroll>(shared_from_this()), targetNumber));
}

void TextNumberScroll::StopScroll() {
  if (_isPlaying) StopAllCoroutines();
  _isPlaying = false;
  _scrollAudioPlaying = false;
  SetValue(_targetNumber.value_or(0), true);
}

void TextNumberScroll::OnDisable() { StopScroll(); }

platform::Routine TextNumberScroll::ScrollNumber(std::weak_ptr<TextNumberScroll> self, int64_t target) {
  auto s = self.lock();
  if (!s) co_return;
  auto shown = s->GetValue();
  std::optional<int64_t> parsed = shown ? ParseNumber(*shown) : std::nullopt;
  if (!parsed) {
    // The count cannot start from a label that is not a number; label and
    // target stay as they are.
    platform::Debug::LogError("TextNumberScroll at " + Extension::ScenePath(*s->transform()) +
                                  ": cannot count from \"" + shown.value_or("") + "\", it is not a number",
                              s.get());
    co_return;
  }
  const int64_t start = *parsed;
  const float from = static_cast<float>(start);
  const float span = static_cast<float>(target) - from;
  float elapsed = 0;
  s->_isPlaying = true;
  while (elapsed < s->duration) {
    elapsed += platform::Time::unscaledDeltaTime();
    float p = UpdateEasing(elapsed / s->duration, s->easing);
    if (std::isnan(p)) p = 1;  // InCirc and friends past the end
    p = std::clamp(p, 0.f, 1.f);
    s->SetValue(SaturateToInt64(p * span + from), false);
    s.reset();
    co_yield nullptr;
    s = self.lock();
    if (!s) co_return;
    if (s->scrollAudio) s->PlayAudio();
  }
  s->_isPlaying = false;
  s->SetValue(target, true);
  s->onScrollEnd->Invoke();
}
