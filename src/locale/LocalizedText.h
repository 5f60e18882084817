#pragma once
// A label showing the current locale's text for a key, formatted with
// arguments when it has any. It redraws on every change of key or
// arguments, when enabled, and on each locale load while enabled.

#include <optional>
#include <string>

#include "locale/CompositeFormat.h"
#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "platform/MonoBehaviour.h"
#include "uikit/TextSetter.h"

namespace Oskrel::Locale {

class LocalizedText : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::Locale::LocalizedText, "Oskrel.Locale.LocalizedText", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<LocalizedText>& b);

  static constexpr const char* kNoLabel = " requires a UI text, a text-mesh text or a rich-text mesh";

  // Empty is the null key, shown as "[UNKNOWN]".
  const std::string& Key() const { return key_; }
  void SetKey(const std::string& key);
  // Null or empty: no arguments.
  const std::optional<FormatArgs>& Args() const { return args_; }
  void SetArgs(std::optional<FormatArgs> args);
  // The key must be a text or null; anything else raises Quor::InvalidCastError
  // and changes nothing.
  void Format(const FormatArg& key, std::optional<FormatArgs> args);

  void Redraw();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string key_;
  std::optional<FormatArgs> args_;
  TextSetter setText_;
  platform::Delegate<void()> onLocalize_;
};

}  // namespace Oskrel::Locale
