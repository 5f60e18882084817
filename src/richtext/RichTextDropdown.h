#pragma once
// A dropdown whose caption and item labels are rich-text renderers. It
// works as the toolkit's dropdown does: the template is checked once, a
// click opens a list made from it over a full-screen blocker, the list is
// laid out inside the root canvas (flipped on an axis it would leave) and
// fades in and out on its own float tween, on unscaled time. The blocker
// keeps the layer a new object gets.

#include <memory>
#include <string>
#include <vector>

#include "platform/RectTransform.h"
#include "platform/SpriteAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichMeshText.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIEvent.h"
#include "richtext/FloatTween.h"
#include "richtext/TweenRunner.h"

namespace RichText::Extend {

class RichTextDropdown : public platform::Selectable,
                         public platform::IPointerClickHandler,
                         public platform::ISubmitHandler,
                         public platform::ICancelHandler {
  QUOR_OBJECT(RichText::Extend::RichTextDropdown, "RichText.Extend.RichTextDropdown", platform::Selectable)
 public:
  class DropdownItem;

  // An option: its text (empty counts as none) and its sprite.
  class OptionData {
   public:
    static void DescribeRecord(platform::RecordBuilder<OptionData>& b);
    OptionData() = default;
    explicit OptionData(std::string text) : m_Text(std::move(text)) {}
    explicit OptionData(std::shared_ptr<platform::Sprite> image) : m_Image(std::move(image)) {}
    OptionData(std::string text, std::shared_ptr<platform::Sprite> image)
        : m_Text(std::move(text)), m_Image(std::move(image)) {}
    std::string m_Text;
    std::shared_ptr<platform::Sprite> m_Image;
  };

  class OptionDataList {
   public:
    static void DescribeRecord(platform::RecordBuilder<OptionDataList>& b);
    std::vector<OptionData> m_Options;
  };

  class DropdownEvent : public platform::UIEvent<int> {};

  static constexpr int kHighSortingLayer = 30000;
  static void Describe(platform::TypeBuilder<RichTextDropdown>& b);

  // Setting any of these shows the current value again.
  const std::shared_ptr<platform::RectTransform>& Template() const { return m_Template; }
  void SetTemplate(std::shared_ptr<platform::RectTransform> t);
  const std::shared_ptr<platform::RichMeshText>& captionText() const { return m_CaptionText; }
  void SetCaptionText(std::shared_ptr<platform::RichMeshText> t);
  const std::shared_ptr<platform::Image>& captionImage() const { return m_CaptionImage; }
  void SetCaptionImage(std::shared_ptr<platform::Image> i);
  const std::shared_ptr<platform::RichMeshText>& itemText() const { return m_ItemText; }
  void SetItemText(std::shared_ptr<platform::RichMeshText> t);
  const std::shared_ptr<platform::Image>& itemImage() const { return m_ItemImage; }
  void SetItemImage(std::shared_ptr<platform::Image> i);
  const std::vector<OptionData>& options() const { return m_Options.m_Options; }
  void SetOptions(std::vector<OptionData> options);

  DropdownEvent& onValueChanged() { return m_OnValueChanged; }
  float alphaFadeSpeed() const { return m_AlphaFadeSpeed; }
  void SetAlphaFadeSpeed(float s) { m_AlphaFadeSpeed = s; }

  int value() const { return m_Value; }
  void SetValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }

  void AddOptions(const std::vector<OptionData>& options);
  void AddOptions(const std::vector<std::string>& options);
  void AddOptions(const std::vector<std::shared_ptr<platform::Sprite>>& options);
  void ClearOptions();
  void RefreshShownValue();

  void Show();
  void Hide();
  void OnSelectItem(const std::shared_ptr<platform::Toggle>& toggle);
  // Fades the open list's canvas group from its alpha (or `start`) to `end`.
  void AlphaFadeList(float duration, float alpha);
  void AlphaFadeList(float duration, float start, float end);

  void OnPointerClick(platform::PointerEventData& e) override;
  void OnSubmit(platform::BaseEventData& e) override;
  virtual void OnCancel(platform::BaseEventData& e) override;

  // The open list, the blocker and the items (test views).
  const std::shared_ptr<platform::GameObject>& dropdownList() const { return m_Dropdown; }
  const std::shared_ptr<platform::GameObject>& blocker() const { return m_Blocker; }
  const std::vector<std::shared_ptr<DropdownItem>>& items() const { return m_Items; }
  bool IsTemplateValid() const { return validTemplate; }
  TweenRunner<FloatTween>& alphaTweenRunner() { return m_AlphaTweenRunner; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

  virtual std::shared_ptr<platform::GameObject> CreateBlocker(const std::shared_ptr<platform::Canvas>& rootCanvas);
  virtual void DestroyBlocker(const std::shared_ptr<platform::GameObject>& blocker);
  virtual std::shared_ptr<platform::GameObject> CreateDropdownList(const std::shared_ptr<platform::GameObject>& tmpl);
  virtual void DestroyDropdownList(const std::shared_ptr<platform::GameObject>& list);
  virtual std::shared_ptr<DropdownItem> CreateItem(const std::shared_ptr<DropdownItem>& itemTemplate);
  virtual void DestroyItem(const std::shared_ptr<DropdownItem>& item);

 private:
  void Set(int value, bool sendCallback);
  void SetupTemplate(const std::shared_ptr<platform::Canvas>& rootCanvas);
  std::shared_ptr<DropdownItem> AddItem(const OptionData& data, const std::shared_ptr<DropdownItem>& itemTemplate);
  void SetAlpha(float alpha);
  void ImmediateDestroyDropdownList();
  // The raycaster types of the nearest canvas above the template, or a
  // graphic raycaster when there is none, added to `go`.
  void CopyRaycasters(platform::GameObject& go) const;
  static platform::Routine DelayedDestroyDropdownList(std::weak_ptr<RichTextDropdown> self, float delay);

  std::shared_ptr<platform::RectTransform> m_Template;
  std::shared_ptr<platform::RichMeshText> m_CaptionText;
  std::shared_ptr<platform::Image> m_CaptionImage;
  std::shared_ptr<platform::RichMeshText> m_ItemText;
  std::shared_ptr<platform::Image> m_ItemImage;
  int m_Value = 0;
  OptionDataList m_Options;
  DropdownEvent m_OnValueChanged;
  float m_AlphaFadeSpeed = 0.15f;
  std::shared_ptr<platform::GameObject> m_Dropdown;
  std::shared_ptr<platform::GameObject> m_Blocker;
  std::vector<std::shared_ptr<DropdownItem>> m_Items;
  TweenRunner<FloatTween> m_AlphaTweenRunner;
  bool validTemplate = false;
  static inline const OptionData s_NoOptionData{};
};

// One item of the open list: its label, image, toggle and rectangle. The
// pointer entering it selects it; a cancel on it closes the dropdown above.
class RichTextDropdown::DropdownItem : public platform::MonoBehaviour,
                                       public platform::IPointerEnterHandler,
                                       public platform::ICancelHandler {
  QUOR_OBJECT(RichText::Extend::RichTextDropdown::DropdownItem, "RichText.Extend.RichTextDropdown.DropdownItem",
              platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<DropdownItem>& b);

  std::shared_ptr<platform::RichMeshText> m_Text;
  std::shared_ptr<platform::Image> m_Image;
  std::shared_ptr<platform::RectTransform> m_RectTransform;
  std::shared_ptr<platform::Toggle> m_Toggle;

  void OnPointerEnter(platform::PointerEventData& e) override;
  void OnCancel(platform::BaseEventData& e) override;
};

}  // namespace RichText::Extend
