/*
 * A click or submit runs Show, which checks the template on first use, clones it into a list, adds
 * one toggle item per option, lays the list out and puts a blocker beneath it. Choosing an item
 * goes through OnSelectItem to SetValue, which updates the caption and raises the change event,
 * and then to Hide. Hide removes the blocker at once but keeps the list until its fade has run. A
 * non-null m_Dropdown therefore means open or still fading, and Show does nothing during that
 * time.
 */
#include "richtext/RichTextDropdown.h"

#include <array>

#include "platform/Application.h"
#include "platform/EngineMath.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/ui/BaseRaycaster.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransformUtility.h"

namespace RichText::Extend {

using platform::GameObject;
using platform::IsNull;
using platform::RectTransform;

namespace {

// Null for a null transform as well as for one that is not a rectangle, so callers test the result
// once.
std::shared_ptr<RectTransform> RectOf(const std::shared_ptr<platform::Transform>& t) {
  return std::dynamic_pointer_cast<RectTransform>(t);
}

// Clamped into [0, count - 1] written out, lower bound first: with no
// options the result is -1.
int ClampIndex(int v, int count) {
  if (v < 0) v = 0;
  if (v > count - 1) v = count - 1;
  return v;
}

}  // namespace

void RichTextDropdown::OptionData::DescribeRecord(platform::RecordBuilder<OptionData>& b) {
  b.Field("m_Text", &OptionData::m_Text).Field("m_Image", &OptionData::m_Image);
}

void RichTextDropdown::OptionDataList::DescribeRecord(platform::RecordBuilder<OptionDataList>& b) {
  b.Field("m_Options", &OptionDataList::m_Options);
}

// The open list, the blocker, the items and validTemplate are run-time state and are not
// registered here.
void RichTextDropdown::Describe(platform::TypeBuilder<RichTextDropdown>& b) {
  b.Field("m_Template", &RichTextDropdown::m_Template)
      .Field("m_CaptionText", &RichTextDropdown::m_CaptionText)
      .Field("m_CaptionImage", &RichTextDropdown::m_CaptionImage)
      .Field("m_ItemText", &RichTextDropdown::m_ItemText)
      .Field("m_ItemImage", &RichTextDropdown::m_ItemImage)
      .Field("m_Value", &RichTextDropdown::m_Value)
      .Field("m_Options", &RichTextDropdown::m_Options)
      .Field("m_AlphaFadeSpeed", &RichTextDropdown::m_AlphaFadeSpeed);
}

// ---- properties -------------------------------------------------------------

void RichTextDropdown::SetTemplate(std::shared_ptr<RectTransform> t) {
  m_Template = std::move(t);
  // A new template has not been checked yet; clearing the flag makes the next Show run
  // SetupTemplate on it.
  validTemplate = false;
  RefreshShownValue();
}
void RichTextDropdown::SetCaptionText(std::shared_ptr<platform::RichMeshText> t) {
  m_CaptionText = std::move(t);
  RefreshShownValue();
}
void RichTextDropdown::SetCaptionImage(std::shared_ptr<platform::Image> i) {
  m_CaptionImage = std::move(i);
  RefreshShownValue();
}
void RichTextDropdown::SetItemText(std::shared_ptr<platform::RichMeshText> t) {
  m_ItemText = std::move(t);
  RefreshShownValue();
}
void RichTextDropdown::SetItemImage(std::shared_ptr<platform::Image> i) {
  m_ItemImage = std::move(i);
  RefreshShownValue();
}
// Replaces the options without touching m_Value or raising the event; only the caption follows.
void RichTextDropdown::SetOptions(std::vector<OptionData> options) {
  m_Options.m_Options = std::move(options);
  RefreshShownValue();
}

// ---- value and options ----------------------------------------------------------

void RichTextDropdown::Set(int value, bool sendCallback) {
  const int count = static_cast<int>(options().size());
  // While playing, setting the current value again or setting any value without options changes
  // nothing and raises no event. Outside play mode the call goes on, so the caption is refreshed,
  // and with no options m_Value becomes -1.
  if (platform::Application::isPlaying() && (value == m_Value || count == 0)) return;
  // With three options, 7 is stored as 2 and -4 as 0; the event carries the stored value, not the
  // requested one.
  m_Value = ClampIndex(value, count);
  RefreshShownValue();
  if (sendCallback) m_OnValueChanged.Invoke(m_Value);
}

void RichTextDropdown::AddOptions(const std::vector<OptionData>& options) {
  m_Options.m_Options.insert(m_Options.m_Options.end(), options.begin(), options.end());
  RefreshShownValue();
}
void RichTextDropdown::AddOptions(const std::vector<std::string>& options) {
  for (const auto& t : options) m_Options.m_Options.emplace_back(t);
  RefreshShownValue();
}
// Options made from sprites have an empty text, so the caption label is blanked when one of them
// is shown.
void RichTextDropdown::AddOptions(const std::vector<std::shared_ptr<platform::Sprite>>& options) {
  for (const auto& s : options) m_Options.m_Options.emplace_back(s);
  RefreshShownValue();
}

void RichTextDropdown::ClearOptions() {
  m_Options.m_Options.clear();
  // Written directly instead of through Set, so no change event is raised.
  m_Value = 0;
  RefreshShownValue();
}

void RichTextDropdown::RefreshShownValue() {
  const auto& opts = options();
  // The index is clamped for reading only. If m_Value is 5 and three options remain, the caption
  // shows option 2 while m_Value stays 5. Without options the shared empty option clears both
  // label and image.
  const OptionData& data = opts.empty() ? s_NoOptionData : opts[static_cast<size_t>(ClampIndex(m_Value, static_cast<int>(opts.size())))];
  if (!IsNull(m_CaptionText)) m_CaptionText->SetText(data.m_Text);
  if (!IsNull(m_CaptionImage)) {
    m_CaptionImage->SetSprite(data.m_Image);
    // An image without a sprite is disabled instead of being left on with nothing to show.
    m_CaptionImage->SetEnabled(data.m_Image != nullptr);
  }
}

// ---- life cycle -------------------------------------------------------------

void RichTextDropdown::Awake() {
  Selectable::Awake();
  if (!IsNull(m_CaptionImage)) m_CaptionImage->SetEnabled(m_CaptionImage->sprite() != nullptr);
  // The template is only a model for the list; it stays inactive except while SetupTemplate or
  // Show is working with it.
  if (!IsNull(m_Template))
    if (auto go = m_Template->gameObject()) go->SetActive(false);
}

void RichTextDropdown::Start() {
  Selectable::Start();
  // The runner is given this component before a fade is started on it; AlphaFadeList relies on
  // that.
  m_AlphaTweenRunner.Init(std::static_pointer_cast<platform::MonoBehaviour>(shared_from_this()));
  RefreshShownValue();
}

void RichTextDropdown::OnDisable() {
  // No fade here: list and blocker go at once, before the base class handles the disable, so
  // neither stays behind without its owner.
  ImmediateDestroyDropdownList();
  if (m_Blocker) DestroyBlocker(m_Blocker);
  m_Blocker.reset();
  Selectable::OnDisable();
}

// ---- input --------------------------------------------------------------------

void RichTextDropdown::OnPointerClick(platform::PointerEventData&) { Show(); }
void RichTextDropdown::OnSubmit(platform::BaseEventData&) { Show(); }
void RichTextDropdown::OnCancel(platform::BaseEventData&) { Hide(); }

// ---- the template -------------------------------------------------------------

void RichTextDropdown::SetupTemplate(const std::shared_ptr<platform::Canvas>& rootCanvas) {
  // The flag turns true only at the very end, so an early return leaves it false and the next Show
  // checks again.
  validTemplate = false;
  if (IsNull(m_Template)) {
    platform::Debug::LogError("The dropdown template is not assigned.", this);
    return;
  }
  auto templateGo = m_Template->gameObject();
  // Active during the check; both the failure path and the normal end switch it off again.
  templateGo->SetActive(true);
  auto fail = [&](const char* why) {
    platform::Debug::LogError(std::string("The dropdown template is not valid. ") + why, m_Template.get());
    templateGo->SetActive(false);
  };
  auto itemToggle = templateGo->GetComponentInChildren<platform::Toggle>();
  // The toggle has to sit below the template, because its object is what gets cloned for each
  // option, while the template itself becomes the list.
  if (!itemToggle || itemToggle->transform() == m_Template) return fail("No child with a toggle.");
  auto itemTransform = itemToggle->transform();
  // This parent serves as the content rectangle in Show, which reads its size and stretches it to
  // fit the items.
  if (!RectOf(itemTransform->parent())) return fail("The toggle's parent has no rectangle transform.");
  // The label and the image are optional, but when assigned they must lie within the item's
  // subtree, since the item is the part that is cloned per option.
  if (!IsNull(m_ItemText) && !m_ItemText->transform()->IsChildOf(*itemTransform))
    return fail("The item label is not on the item or below it.");
  if (!IsNull(m_ItemImage) && !m_ItemImage->transform()->IsChildOf(*itemTransform))
    return fail("The item image is not on the item or below it.");

  // The component records the item's parts on the template, so that Show can find them again in
  // the clone. An existing one is reused when the setup runs a second time.
  auto item = itemToggle->gameObject()->GetOrAddComponent<DropdownItem>();
  item->m_Text = m_ItemText;
  item->m_Image = m_ItemImage;
  item->m_Toggle = itemToggle;
  item->m_RectTransform = RectOf(itemTransform);

  // A canvas already on the template keeps its own sorting. An added one sorts by itself at
  // kHighSortingLayer, in the sorting layer of the canvas chosen by Show.
  if (!templateGo->GetComponent<platform::Canvas>()) {
    auto popup = templateGo->AddComponent<platform::Canvas>();
    popup->SetOverrideSorting(true);
    popup->SetSortingOrder(kHighSortingLayer);
    popup->SetSortingLayerID(rootCanvas->sortingLayerID());
  }
  CopyRaycasters(*templateGo);
  // The fades write their alpha to this group; without one SetAlpha would have nothing to change.
  templateGo->GetOrAddComponent<platform::CanvasGroup>();
  templateGo->SetActive(false);
  validTemplate = true;
}

void RichTextDropdown::CopyRaycasters(GameObject& go) const {
  std::shared_ptr<platform::Canvas> parentCanvas;
  // The walk starts at the template's parent, so the template's own canvas is never taken as the
  // source.
  for (auto t = IsNull(m_Template) ? nullptr : m_Template->parent(); t && !parentCanvas; t = t->parent())
    if (auto owner = t->gameObject()) parentCanvas = owner->GetComponent<platform::Canvas>();
  if (!parentCanvas) {
    go.GetOrAddComponent<platform::GraphicRaycaster>();
    return;
  }
  auto& registry = platform::ComponentRegistry::Instance();
  for (const auto& r : parentCanvas->gameObject()->GetComponents<platform::BaseRaycaster>()) {
    const platform::TypeInfo& type = r->GetType();
    // Only the type is carried over, at most once per type: a type the object already has is
    // skipped, as is one the registry does not know.
    if (go.GetComponent(type)) continue;
    if (const auto* entry = registry.Find(type)) go.AddComponent(*entry);
  }
}

// ---- opening --------------------------------------------------------------------

void RichTextDropdown::Show() {
  // m_Dropdown stays set while a closing list fades, so a click in that time does not open a
  // second one.
  if (!isActiveAndEnabled() || !IsInteractable() || m_Dropdown) return;

  // The first canvas up that is a root or sorts on its own, else the outermost.
  std::shared_ptr<platform::Canvas> rootCanvas;
  // Filled from this object upwards, so the nearest canvas comes first and the outermost last.
  std::vector<std::shared_ptr<platform::Canvas>> canvases;
  for (auto t = transform(); t; t = t->parent())
    if (auto owner = t->gameObject())
      if (auto c = owner->GetComponent<platform::Canvas>()) canvases.push_back(std::move(c));
  for (const auto& c : canvases)
    if (c->isRootCanvas() || c->overrideSorting()) {
      rootCanvas = c;
      break;
    }
  if (!rootCanvas && !canvases.empty()) rootCanvas = canvases.back();
  if (!rootCanvas) {
    platform::Debug::LogError("RichTextDropdown: not under a canvas", this);
    return;
  }

  if (!validTemplate) {
    SetupTemplate(rootCanvas);
    if (!validTemplate) return;
  }

  auto templateGo = m_Template->gameObject();
  // The template is switched on before it is cloned and goes back to inactive once the list is
  // built.
  templateGo->SetActive(true);
  m_Dropdown = CreateDropdownList(templateGo);
  if (!m_Dropdown) return;
  m_Dropdown->SetName("Dropdown List");
  m_Dropdown->SetActive(true);
  auto listRect = RectOf(m_Dropdown->transform());
  // The false keeps the local placement, so the list sits relative to its parent just as the
  // template does.
  if (listRect) listRect->SetParent(m_Template->parent(), false);

  auto itemTemplate = m_Dropdown->GetComponentInChildren<DropdownItem>();
  auto content = itemTemplate && itemTemplate->m_RectTransform ? RectOf(itemTemplate->m_RectTransform->parent())
                                                               : nullptr;
  if (!listRect || !content) {
    // The template changed since it was checked.
    platform::Debug::LogError("The dropdown template is not valid. No child with a toggle.", m_Template.get());
    // Clearing the flag sends the next Show through SetupTemplate again instead of trusting the
    // earlier check.
    validTemplate = false;
    ImmediateDestroyDropdownList();
    templateGo->SetActive(false);
    return;
  }
  itemTemplate->gameObject()->SetActive(true);

  const platform::Rect contentRect = content->rect();
  const platform::Rect itemRect = itemTemplate->m_RectTransform->rect();
  const platform::Vector3 itemLocal = itemTemplate->m_RectTransform->localPosition();
  // The offsets are the gaps between item and content edges. For a content from -14 to 14 and an
  // item from -10 to 10 at local y 0, offsetMin.y is 4 and offsetMax.y is -4. They must be read
  // before the content is resized below.
  const platform::Vector2 offsetMin =
      platform::Vector2{itemRect.xMin(), itemRect.yMin()} - platform::Vector2{contentRect.xMin(), contentRect.yMin()} +
      platform::Vector2{itemLocal.x, itemLocal.y};
  const platform::Vector2 offsetMax =
      platform::Vector2{itemRect.xMax(), itemRect.yMax()} - platform::Vector2{contentRect.xMax(), contentRect.yMax()} +
      platform::Vector2{itemLocal.x, itemLocal.y};
  const platform::Vector2 itemSize = itemRect.size();

  m_Items.clear();
  std::shared_ptr<platform::Toggle> prev;
  // Listeners hold weak pointers, so a toggle does not keep the dropdown or itself alive;
  // IsDestroyed covers an object that is still referenced after its destruction.
  std::weak_ptr<RichTextDropdown> weak = std::static_pointer_cast<RichTextDropdown>(shared_from_this());
  for (size_t i = 0; i < options().size(); ++i) {
    auto item = AddItem(options()[i], itemTemplate);
    // An item without a toggle has already been added to m_Items, so it still gets its place in
    // the layout but cannot be chosen or reached by navigation.
    if (!item || !item->m_Toggle) continue;
    auto toggle = item->m_Toggle;
    // Set before the listener is added; otherwise marking the current option would count as a
    // choice and close the list while it is being built.
    toggle->SetIsOn(m_Value == static_cast<int>(i));
    std::weak_ptr<platform::Toggle> weakToggle = toggle;
    toggle->onValueChanged().AddListener([weak, weakToggle](bool) {
      auto self = weak.lock();
      auto t = weakToggle.lock();
      if (self && !self->IsDestroyed() && t) self->OnSelectItem(t);
    });
    // Selection starts on the current option, so keyboard or gamepad navigation continues from
    // there.
    if (toggle->isOn()) toggle->Select();
    // Neighbours are linked in both directions: down and right lead to the next item, up and left
    // to the previous one. The links are explicit, so movement follows option order.
    if (prev) {
      auto prevNav = prev->navigation();
      prevNav.mode = platform::Navigation::Mode::Explicit;
      prevNav.selectOnDown = toggle;
      prevNav.selectOnRight = toggle;
      prev->SetNavigation(prevNav);
      auto nav = toggle->navigation();
      nav.mode = platform::Navigation::Mode::Explicit;
      nav.selectOnLeft = prev;
      nav.selectOnUp = prev;
      toggle->SetNavigation(nav);
    }
    prev = toggle;
  }

  // Content as tall as the items; the list no taller than its content.
  const auto n = static_cast<float>(m_Items.size());
  // Three items of height 20 with the gaps 4 and -4 give 60 + 4 + 4 = 68.
  platform::Vector2 contentSize = content->sizeDelta();
  contentSize.y = itemSize.y * n + offsetMin.y - offsetMax.y;
  content->SetSizeDelta(contentSize);
  // A list of height 150 over a content of 68 loses 82. A list shorter than its content keeps its
  // height.
  const float extraSpace = listRect->rect().height - content->rect().height;
  if (extraSpace > 0) listRect->SetSizeDelta({listRect->sizeDelta().x, listRect->sizeDelta().y - extraSpace});

  // Flipped on an axis where a corner lies outside the root canvas.
  const auto corners = listRect->GetWorldCorners();
  auto rootRect = RectOf(rootCanvas->transform());
  const platform::Rect canvasRect = rootRect ? rootRect->rect() : platform::Rect{};
  const float lo[2] = {canvasRect.xMin(), canvasRect.yMin()};
  const float hi[2] = {canvasRect.xMax(), canvasRect.yMax()};
  // Each axis is tested on its own and flipped at most once; the result is not tested again.
  // Without a rectangle on the canvas the loop is skipped.
  for (int axis = 0; axis < 2 && rootRect; ++axis) {
    bool outside = false;
    for (const auto& c : corners) {
      // Corners come in world space and are brought into the canvas's local space, where its
      // rectangle is defined.
      const platform::Vector3 p = rootRect->InverseTransformPoint(c);
      const float v = p[axis];
      // The approximate comparison keeps a corner lying on the edge from counting as outside
      // through rounding.
      if ((v < lo[axis] && !platform::EngineMath::Approximately(v, lo[axis])) ||
          (v > hi[axis] && !platform::EngineMath::Approximately(v, hi[axis]))) {
        outside = true;
        break;
      }
    }
    if (outside) platform::RectTransformUtility::FlipLayoutOnAxis(*listRect, axis, false, false);
  }

  for (size_t i = 0; i < m_Items.size(); ++i) {
    auto r = m_Items[i]->m_RectTransform;
    // Items are anchored to the content's bottom and counted upwards, so the first option gets the
    // highest place. With three items of height 20, a bottom gap of 4 and a pivot of 0.5, the
    // first lies at 4 + 40 + 10 = 54 and the last at 4 + 0 + 10 = 14. The horizontal values are
    // kept.
    r->SetAnchorMin({r->anchorMin().x, 0});
    r->SetAnchorMax({r->anchorMax().x, 0});
    r->SetAnchoredPosition(
        {r->anchoredPosition().x, offsetMin.y + itemSize.y * (n - 1 - static_cast<float>(i)) + itemSize.y * r->pivot().y});
    r->SetSizeDelta({r->sizeDelta().x, itemSize.y});
  }

  AlphaFadeList(m_AlphaFadeSpeed, 0.0f, 1.0f);
  templateGo->SetActive(false);
  // The template item is hidden but not removed: OnSelectItem counts on it being the first child.
  itemTemplate->gameObject()->SetActive(false);
  // Comes after the list exists, because the blocker takes its sorting from the canvas on
  // m_Dropdown.
  m_Blocker = CreateBlocker(rootCanvas);
}

std::shared_ptr<RichTextDropdown::DropdownItem> RichTextDropdown::AddItem(
    const OptionData& data, const std::shared_ptr<DropdownItem>& itemTemplate) {
  auto item = CreateItem(itemTemplate);
  if (!item) return nullptr;
  item->transform()->SetParent(itemTemplate->transform()->parent(), false);
  auto go = item->gameObject();
  go->SetActive(true);
  // The number is the item's index, as it is not in m_Items yet: a first option "Red" is named
  // "Item 0: Red", one without text just "Item 0".
  go->SetName("Item " + std::to_string(m_Items.size()) + (data.m_Text.empty() ? "" : ": " + data.m_Text));
  if (item->m_Toggle) item->m_Toggle->SetIsOn(false);
  if (!IsNull(item->m_Text)) item->m_Text->SetText(data.m_Text);
  if (!IsNull(item->m_Image)) {
    item->m_Image->SetSprite(data.m_Image);
    item->m_Image->SetEnabled(data.m_Image != nullptr);
  }
  m_Items.push_back(item);
  return item;
}

std::shared_ptr<GameObject> RichTextDropdown::CreateBlocker(const std::shared_ptr<platform::Canvas>& rootCanvas) {
  auto blocker = GameObject::CreateWithRectTransform("Blocker", rootCanvas->transform());
  auto rect = RectOf(blocker->transform());
  // Anchors at opposite corners with a zero size delta stretch the blocker over the whole canvas
  // and let it follow size changes.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  rect->SetAnchoredPosition({0, 0});

  auto canvas = blocker->AddComponent<platform::Canvas>();
  canvas->SetOverrideSorting(true);
  auto listCanvas = m_Dropdown ? m_Dropdown->GetComponent<platform::Canvas>() : nullptr;
  if (listCanvas) {
    canvas->SetSortingLayerID(listCanvas->sortingLayerID());
    // One below the list, so with the added template canvas it is 29999: above content sorted
    // lower, yet never covering the items.
    canvas->SetSortingOrder(listCanvas->sortingOrder() - 1);
  }
  CopyRaycasters(*blocker);
  // Fully transparent, but still a graphic that pointer rays can hit, which the button needs to
  // receive clicks outside the list.
  blocker->AddComponent<platform::Image>()->SetColor({0, 0, 0, 0});
  std::weak_ptr<RichTextDropdown> weak = std::static_pointer_cast<RichTextDropdown>(shared_from_this());
  blocker->AddComponent<platform::Button>()->onClick().AddListener([weak] {
    if (auto self = weak.lock(); self && !self->IsDestroyed()) self->Hide();
  });
  // Parent groups are ignored, so a group above that blocks interaction does not stop the blocker
  // from closing the list.
  blocker->AddComponent<platform::CanvasGroup>()->ignoreParentGroups = true;
  return blocker;
}

void RichTextDropdown::DestroyBlocker(const std::shared_ptr<GameObject>& blocker) { platform::Destroy(blocker); }

std::shared_ptr<GameObject> RichTextDropdown::CreateDropdownList(const std::shared_ptr<GameObject>& tmpl) {
  return platform::Instantiate(tmpl, tmpl->transform()->parent());
}

void RichTextDropdown::DestroyDropdownList(const std::shared_ptr<GameObject>& list) { platform::Destroy(list); }

std::shared_ptr<RichTextDropdown::DropdownItem> RichTextDropdown::CreateItem(
    const std::shared_ptr<DropdownItem>& itemTemplate) {
  return platform::Instantiate(itemTemplate, itemTemplate->transform()->parent());
}

// Nothing to do by default, since items are children of the list and go with it; an override can
// release or reuse them.
void RichTextDropdown::DestroyItem(const std::shared_ptr<DropdownItem>&) {}

// ---- fading and closing -----------------------------------------------------------

void RichTextDropdown::AlphaFadeList(float duration, float alpha) {
  if (!m_Dropdown) return;
  auto group = m_Dropdown->GetComponent<platform::CanvasGroup>();
  // Starting from the present alpha lets a list closed halfway through its fade-in fade out from
  // there without a jump.
  AlphaFadeList(duration, group ? group->alpha : 1.0f, alpha);
}

void RichTextDropdown::AlphaFadeList(float duration, float start, float end) {
  if (end == start) return;
  FloatTween tween;
  tween.m_Duration = duration;
  tween.m_StartValue = start;
  tween.m_TargetValue = end;
  // Unscaled time matches the real-time wait in DelayedDestroyDropdownList, so fade and removal
  // stay together even when the game is paused by its time scale.
  tween.m_IgnoreTimeScale = true;
  std::weak_ptr<RichTextDropdown> weak = std::static_pointer_cast<RichTextDropdown>(shared_from_this());
  tween.AddOnChangedCallback([weak](float a) {
    if (auto self = weak.lock(); self && !self->IsDestroyed()) self->SetAlpha(a);
  });
  m_AlphaTweenRunner.StartTween(tween);
}

void RichTextDropdown::SetAlpha(float alpha) {
  // A tween step can arrive after the list has gone, so both cases are checked before the group is
  // touched.
  if (!m_Dropdown || m_Dropdown->IsDestroyed()) return;
  if (auto group = m_Dropdown->GetComponent<platform::CanvasGroup>()) group->alpha = alpha;
}

void RichTextDropdown::Hide() {
  if (m_Dropdown) {
    AlphaFadeList(m_AlphaFadeSpeed, 0.0f);
    // The delayed removal is a coroutine on this component, so it is started only while the
    // component is active; OnDisable removes the list directly.
    if (isActiveAndEnabled())
      StartCoroutine(DelayedDestroyDropdownList(std::static_pointer_cast<RichTextDropdown>(shared_from_this()),
                                                m_AlphaFadeSpeed));
  }
  // The blocker goes at once, so the rest of the interface takes clicks again while the list is
  // still fading.
  if (m_Blocker) DestroyBlocker(m_Blocker);
  m_Blocker.reset();
  // Selection returns to the dropdown itself, as the selected item is about to disappear.
  Select();
}

// Static with a weak pointer, so the waiting routine does not keep the dropdown alive and checks
// it again after the delay.
platform::Routine RichTextDropdown::DelayedDestroyDropdownList(std::weak_ptr<RichTextDropdown> self, float delay) {
  co_yield platform::WaitForSecondsRealtime{delay};
  if (auto s = self.lock(); s && !s->IsDestroyed()) s->ImmediateDestroyDropdownList();
}

// Works with nothing open too. DestroyItem is called for the items before the list, so an override
// still finds them in place.
void RichTextDropdown::ImmediateDestroyDropdownList() {
  for (auto& item : m_Items)
    if (!IsNull(item)) DestroyItem(item);
  m_Items.clear();
  if (m_Dropdown) DestroyDropdownList(m_Dropdown);
  m_Dropdown.reset();
}

void RichTextDropdown::OnSelectItem(const std::shared_ptr<platform::Toggle>& toggle) {
  if (IsNull(toggle)) return;
  // Clicking the option already chosen switches its toggle off; it is switched on again and the
  // click still closes the list.
  if (!toggle->isOn()) toggle->SetIsOn(true);
  int selected = -1;
  auto tr = toggle->transform();
  if (auto parent = tr ? tr->parent() : nullptr) {
    for (int i = 0; i < parent->childCount(); ++i)
      if (parent->GetChild(i) == tr) {
        // The third child has i = 2 and so stands for option 1.
        selected = i - 1;  // the first child is the hidden template item
        break;
      }
  }
  // Reached with -1 when the toggle is the template item or was not found under its parent.
  if (selected < 0) return;
  // The event is raised before Hide, so its listeners run while the list is still open.
  SetValue(selected);
  Hide();
}

// ---- the item ---------------------------------------------------------------------

void RichTextDropdown::DropdownItem::Describe(platform::TypeBuilder<DropdownItem>& b) {
  b.Field("m_Text", &DropdownItem::m_Text)
      .Field("m_Image", &DropdownItem::m_Image)
      .Field("m_RectTransform", &DropdownItem::m_RectTransform)
      .Field("m_Toggle", &DropdownItem::m_Toggle);
}

void RichTextDropdown::DropdownItem::OnPointerEnter(platform::PointerEventData&) {
  // Hovering moves the selection, so pointer and keyboard share one highlighted item.
  if (auto es = platform::EventSystem::current()) es->SetSelectedGameObject(gameObject());
}

void RichTextDropdown::DropdownItem::OnCancel(platform::BaseEventData&) {
  auto go = gameObject();
  if (!go) return;
  // The search goes up the hierarchy, so it finds the dropdown only when the list hangs somewhere
  // below it.
  if (auto dropdown = go->GetComponentInParent<RichTextDropdown>()) dropdown->Hide();
}

}  // namespace RichText::Extend
