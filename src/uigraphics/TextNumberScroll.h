#pragma once
// Shows a 64-bit number in the text component on its object (UI text, then
// text-mesh text, then rich-text mesh text), with unit suffixes from 10000
// up. A new target counts from the shown value over `duration` seconds of
// real time along an easing curve, optionally with a step sound, then
// raises onScrollEnd.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/AudioClip.h"
#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"
#include "platform/Routine.h"
#include "platform/ui/UIEvent.h"

class TextNumberScroll : public platform::MonoBehaviour {
  QUOR_OBJECT(TextNumberScroll, "TextNumberScroll", platform::MonoBehaviour)
 public:
  enum class EasingType {
    Linear = 0,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
  };

  static constexpr int Value = 1000;
  static constexpr int LimitValue = 10000;

  static void Describe(platform::TypeBuilder<TextNumberScroll>& b);

  int floatCount = 2;
  float duration = 1.5f;
  EasingType easing = EasingType::Linear;
  bool onceAudio = false;
  std::shared_ptr<platform::AudioClip> scrollAudio;
  std::shared_ptr<platform::UIEvent<>> onScrollEnd = std::make_shared<platform::UIEvent<>>();

  void Scroll(int64_t targetNumber);
  void StopScroll();
  // The text of the first text component on the object; null when none.
  std::optional<std::string> GetValue() const;
  void SetValue(int64_t number, bool applyUnitConversion);

  std::string FormatNumber(int64_t number, bool applyUnitConversion) const;
  // Null when the text is not a number this component could have written.
  static std::optional<int64_t> ParseNumber(std::string_view text);
  static float UpdateEasing(float t, EasingType type);
  void PlayAudio();

  bool isPlaying() const { return _isPlaying; }
  const std::optional<int64_t>& targetNumber() const { return _targetNumber; }

 protected:
  void OnDisable() override;

 private:
  static platform::Routine ScrollNumber(std::weak_ptr<TextNumberScroll> self, int64_t target);
  bool ChooseTextWriter();

  static const std::array<std::string_view, 16> _symbols;
  std::optional<int64_t> _targetNumber;
  bool _isPlaying = false;
  // Writes into the text component chosen on first use; false once that
  // component is gone.
  std::function<bool(const std::string&)> _setTextAction;
  bool _scrollAudioPlaying = false;
};
