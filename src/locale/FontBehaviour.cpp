#include "locale/FontBehaviour.h"

#include "locale/Localization.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/RichMeshText.h"
#include "platform/ui/Text.h"

using Oskrel::Locale::Localization;

void FontBehaviour::Describe(platform::TypeBuilder<FontBehaviour>& b) {
  b.Field("_uiTextComponent", &FontBehaviour::_uiTextComponent)
      .Field("_richTextMeshComponent", &FontBehaviour::_richTextMeshComponent);
}

void FontBehaviour::Refresh() {
  const auto& font = Localization::LocaleFont();
  if (!font) {
    platform::Debug::LogError("没有加载到本地化字体.");
    return;
  }
  if (auto go = gameObject()) {
    if (platform::IsNull(_uiTextComponent)) _uiTextComponent = go->GetComponent<platform::Text>();
    if (platform::IsNull(_richTextMeshComponent)) _richTextMeshComponent = go->GetComponent<platform::RichMeshText>();
  }
  // A label that is not there is skipped.
  if (!platform::IsNull(_uiTextComponent)) _uiTextComponent->SetFont(font);
  if (!platform::IsNull(_richTextMeshComponent)) _richTextMeshComponent->SetFont(font);
  _localeFont = font;
}

void FontBehaviour::Awake() {
  std::weak_ptr<FontBehaviour> self = std::static_pointer_cast<FontBehaviour>(shared_from_this());
  onLocalize_ = platform::Delegate<void()>([self] {
    if (auto f = self.lock(); f && !f->IsDestroyed()) f->Refresh();
  });
  Refresh();
}

void FontBehaviour::OnEnable() {
  Localization::OnLocalize.Add(onLocalize_);
  // A switch while disabled: take the new font now.
  const auto& font = Localization::LocaleFont();
  if (font && font != _localeFont) Refresh();
}

void FontBehaviour::OnDisable() { Localization::OnLocalize.Remove(onLocalize_); }
