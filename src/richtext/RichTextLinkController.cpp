#include "richtext/RichTextLinkController.h"

#include <algorithm>

#include "platform/Application.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "richtext/LinkCollider2D.h"
#include "richtext/LinkTagRewrite.h"
#include "richtext/LinkUIComponent.h"

namespace RichText::Links {

void RichTextLinkController::Describe(platform::TypeBuilder<RichTextLinkController>& b) {
  b.Requires<platform::RichMeshText>().RunInEditor();
  b.Field("Target", &RichTextLinkController::Target)
      .Field("linkTag", &RichTextLinkController::linkTag)
      .Field("tagStyle", &RichTextLinkController::tagStyle)
      .Field("padding", &RichTextLinkController::padding)
      .Field("linkInfos", &RichTextLinkController::linkInfos);
}

RichTextLinkController::RichTextLinkController() { linkInfos.push_back(std::make_shared<LinkInfo>("buff")); }

platform::Vector3 RichTextLinkController::AnchorOffset() const {
  return platform::IsNull(Target) ? platform::Vector3{0} : Target->anchorOffset();
}

std::shared_ptr<RichTextLinkInfoData> RichTextLinkController::LinkInfoData() {
  return platform::Resources::Load<RichTextLinkInfoData>(RichTextLinkInfoData::kResourcePath);
}

std::shared_ptr<LinkInfo> RichTextLinkController::FindLinkInfo(std::string_view label, int* index) const {
  for (size_t i = 0; i < linkInfos.size(); ++i) {
    if (linkInfos[i] && linkInfos[i]->label == label) {
      if (index) *index = static_cast<int>(i);
      return linkInfos[i];
    }
  }
  return nullptr;
}

void RichTextLinkController::AddDataLabels() {
  auto data = LinkInfoData();
  if (!data) return;
  for (const auto& label : data->linkLabels)
    if (!FindLinkInfo(label)) linkInfos.push_back(std::make_shared<LinkInfo>(label));
}

void RichTextLinkController::Awake() {
  AddDataLabels();
  if (platform::IsNull(Target))
    if (auto go = gameObject()) Target = go->GetComponent<platform::RichMeshText>();
}

void RichTextLinkController::OnEnable() {
  if (platform::IsNull(Target)) {
    platform::Debug::LogError("RichTextLinkController: no rich-text renderer to watch", this);
    return;
  }
  hooked_ = Target;
  std::weak_ptr<RichTextLinkController> self = std::static_pointer_cast<RichTextLinkController>(shared_from_this());
  preparseHook_ = hooked_->AddPreparseHook([self](std::string& text) {
    if (auto s = self.lock(); s && !s->IsDestroyed()) s->PreparseTags(text);
  });
  if (!platform::Application::isPlaying()) return;
  customHook_ = hooked_->AddCustomEventHook([self](const platform::RichMeshCustomEvent& e) {
    if (auto s = self.lock(); s && !s->IsDestroyed()) s->GenerateLink(e.value, e);
  });
  rebuildHook_ = hooked_->AddRebuildHook([self] {
    if (auto s = self.lock(); s && !s->IsDestroyed()) s->ClearLinks();
  });
}

void RichTextLinkController::OnDisable() { Unhook(); }

void RichTextLinkController::Unhook() {
  if (!hooked_) return;
  if (preparseHook_) hooked_->RemovePreparseHook(preparseHook_);
  if (customHook_) hooked_->RemoveCustomEventHook(customHook_);
  if (rebuildHook_) hooked_->RemoveRebuildHook(rebuildHook_);
  preparseHook_ = customHook_ = rebuildHook_ = 0;
  hooked_.reset();
}

void RichTextLinkController::PreparseTags(std::string& text) const { text = RewriteLinkTags(text, linkTag, tagStyle); }

void RichTextLinkController::GenerateLink(const std::string& text, const platform::RichMeshCustomEvent& info) {
  LinkArgs fields = SplitEventFields(text);
  if (fields.size() < 2 || fields[0] != linkTag) return;  // another kind of custom event
  fields.erase(fields.begin());
  const std::string& label = fields.front();

  int linkIndex = 0;
  auto linkInfo = FindLinkInfo(label, &linkIndex);
  if (!linkInfo) {
    platform::Debug::Log("No link with tag '" + label + "' found!", this);
    return;
  }
  if (platform::IsNull(Target)) return;
  const auto& heights = Target->lineHeights();
  if (info.line < 0 || static_cast<size_t>(info.line) >= heights.size()) {
    platform::Debug::LogError("info.line >= target.lineHeights.Count!", this);
    return;
  }

  const float xMin = info.x - padding.x;
  const float yMin = info.y - padding.y;
  const float xMax = info.x2 + padding.x;
  const float yMax = info.y + heights[static_cast<size_t>(info.line)] + padding.y;
  const CharInfo charInfo(xMin, yMin, xMax, yMax, info.line, linkIndex, info.rawIndex);

  if (_currentLinkObject) {
    const bool extends = !_currentLinkObject->Discarded() &&
                         _currentLinkObject->Bounds.min().y == charInfo.Bounds.min().y &&
                         _currentLinkObject->CharacterIndex == info.rawIndex - 1 &&
                         _currentLinkObject->LinkIndex == linkIndex;
    if (extends) {
      _currentLinkObject->Encapsulate(charInfo);
      return;
    }
    _currentLinkObject.reset();
  }

  const bool ui = Target->isUIMode();
  auto go = ui ? platform::GameObject::CreateWithRectTransform("Link") : platform::GameObject::Create("Link");
  std::shared_ptr<LinkObject> box;
  if (ui) box = go->AddComponent<LinkUIComponent>();
  else box = go->AddComponent<LinkCollider2D>();
  if (!box) {
    platform::Destroy(go);
    return;
  }
  linkInfo->Args = fields;
  const std::string name =
      "Link for tag '" + label + "' at index " + std::to_string(info.rawIndex) + " with character " + info.character;
  box->Initialize(charInfo, std::static_pointer_cast<RichTextLinkController>(shared_from_this()), name, linkInfo,
                  onClick, onEnter, onExit);
  _linkObjects.push_back(box);
  _currentLinkObject = box;
}

void RichTextLinkController::ClearLinks() {
  for (auto& box : _linkObjects)
    if (box) box->Discard();
  _linkObjects.clear();
  _currentLinkObject.reset();
}

}  // namespace RichText::Links
