#pragma once
// Puts the current locale's font on the UI text and the rich-text mesh of
// its object: at creation, on each locale load while enabled, and when
// enabled after the font changed while it was disabled.

#include <memory>

#include "platform/Asset.h"
#include "platform/ComponentRegistry.h"
#include "platform/Delegate.h"
#include "platform/MonoBehaviour.h"

namespace platform {
class Text;
class RichMeshText;
}  // namespace platform

class FontBehaviour : public platform::MonoBehaviour {
  QUOR_OBJECT(FontBehaviour, "FontBehaviour", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<FontBehaviour>& b);

  void Refresh();
  const std::shared_ptr<platform::Asset>& AppliedFont() const { return _localeFont; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<platform::Text> _uiTextComponent;
  std::shared_ptr<platform::RichMeshText> _richTextMeshComponent;
  std::shared_ptr<platform::Asset> _localeFont;
  platform::Delegate<void()> onLocalize_;
};
