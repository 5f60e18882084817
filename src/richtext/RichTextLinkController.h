#pragma once
// Clickable links in a rich text. Beside a renderer, it rewrites every
// "<link=label,args...>" ... "</link>" into the renderer's custom-event tag
// (plus a style) before each parse, builds an invisible hit box over each
// run of adjacent characters of one link on one line while the text is
// laid out, and drops the boxes on every rebuild. A click raises onClick
// with the link's fields, label first, as plain text: nothing in them is
// run or resolved. Only labels listed in linkInfos make boxes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/ui/RichMeshText.h"
#include "richtext/LinkInfo.h"
#include "richtext/LinkObject.h"
#include "richtext/RichTextLinkInfoData.h"

namespace RichText::Links {

class RichTextLinkController : public platform::MonoBehaviour {
  QUOR_OBJECT(RichText::Links::RichTextLinkController, "RichText.Links.RichTextLinkController",
              platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<RichTextLinkController>& b);

  RichTextLinkController();

  // The renderer watched; when unset, the one beside the controller.
  std::shared_ptr<platform::RichMeshText> Target;
  std::string linkTag = "link";
  std::string tagStyle = "<c=blue>";
  platform::Vector2 padding{0.1f, 0};
  std::vector<std::shared_ptr<LinkInfo>> linkInfos;
  std::shared_ptr<LinkClickEvent> onClick = std::make_shared<LinkClickEvent>();
  std::shared_ptr<LinkPointerEvent> onEnter = std::make_shared<LinkPointerEvent>();
  std::shared_ptr<LinkPointerEvent> onExit = std::make_shared<LinkPointerEvent>();

  platform::Vector3 AnchorOffset() const;
  // The built-in label list; null when there is none.
  static std::shared_ptr<RichTextLinkInfoData> LinkInfoData();

  // The renderer's hooks.
  void PreparseTags(std::string& text) const;
  void GenerateLink(const std::string& text, const platform::RichMeshCustomEvent& info);
  void ClearLinks();

  const std::vector<std::shared_ptr<LinkObject>>& LinkObjects() const { return _linkObjects; }
  const std::shared_ptr<LinkObject>& CurrentLinkObject() const { return _currentLinkObject; }
  // The first record of the label, or null.
  std::shared_ptr<LinkInfo> FindLinkInfo(std::string_view label, int* index = nullptr) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AddDataLabels();
  void Unhook();

  std::vector<std::shared_ptr<LinkObject>> _linkObjects;
  std::shared_ptr<LinkObject> _currentLinkObject;
  std::shared_ptr<platform::RichMeshText> hooked_;
  int preparseHook_ = 0, customHook_ = 0, rebuildHook_ = 0;
};

}  // namespace RichText::Links
