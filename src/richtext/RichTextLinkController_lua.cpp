#include <string>

#include "platform/lua/LuaBind.h"
#include "richtext/CharInfo.h"
#include "richtext/LinkCollider2D.h"
#include "richtext/LinkInfo.h"
#include "richtext/LinkObject.h"
#include "richtext/LinkUIComponent.h"
#include "richtext/RichTextLinkController.h"
#include "richtext/RichTextLinkInfoData.h"

namespace {
template <class E, class... A>
void BindLinkEvent(const std::string& name) {
  platform::lua::Class<E>(name)
      .template Constructor<>()
      .Method("AddListener", [](E& e, typename E::Listener l) { e.AddListener(std::move(l)); })
      .Method("RemoveListener", [](E& e, const typename E::Listener& l) { e.RemoveListener(l); })
      .Method("RemoveAllListeners", [](E& e) { e.RemoveAllListeners(); })
      .Method("Invoke", [](E& e, A... args) { e.Invoke(args...); });
}
}  // namespace

QUOR_LUA_BINDING(RichTextLinks) {
  using namespace RichText::Links;
  BindLinkEvent<LinkClickEvent, LinkArgs>("RichText.Links.LinkClickEvent");
  BindLinkEvent<LinkPointerEvent>("RichText.Links.LinkPointerEvent");

  Value<CharInfo>("RichText.Links.CharInfo")
      .Factory([](float xMin, float yMin, float xMax, float yMax, int line, int linkIndex, int charIndex) {
        return CharInfo(xMin, yMin, xMax, yMax, line, linkIndex, charIndex);
      })
      .Field("Bounds", &CharInfo::Bounds)
      .Field("Line", &CharInfo::Line)
      .Property("LinkIndex", &CharInfo::LinkIndex)
      .Property("CharIndex", &CharInfo::CharIndex);

  Class<LinkInfo>("RichText.Links.LinkInfo")
      .Constructor<>()
      .Field("label", &LinkInfo::label)
      .Field("Args", &LinkInfo::Args)
      .Field("onClick", &LinkInfo::onClick)
      .Field("onEnter", &LinkInfo::onEnter)
      .Field("onExit", &LinkInfo::onExit);

  Class<RichTextLinkInfoData>("RichText.Links.RichTextLinkInfoData").Field("linkLabels", &RichTextLinkInfoData::linkLabels);

  using InitFull = void (LinkObject::*)(const CharInfo&, const std::shared_ptr<RichTextLinkController>&,
                                        const std::string&, const std::shared_ptr<LinkInfo>&,
                                        std::shared_ptr<LinkClickEvent>, std::shared_ptr<LinkPointerEvent>,
                                        std::shared_ptr<LinkPointerEvent>);
  using InitEnterExit = void (LinkObject::*)(const CharInfo&, const std::shared_ptr<RichTextLinkController>&,
                                             const std::string&, const std::shared_ptr<LinkInfo>&,
                                             std::shared_ptr<LinkPointerEvent>, std::shared_ptr<LinkPointerEvent>);
  using InitInfo = void (LinkObject::*)(const CharInfo&, const std::shared_ptr<RichTextLinkController>&,
                                        const std::string&, const std::shared_ptr<LinkInfo>&);
  Class<LinkObject>("RichText.Links.LinkObject")
      .Property("Transform", &LinkObject::Transform)
      .Field("Bounds", &LinkObject::Bounds)
      .Field("Args", &LinkObject::Args)
      .Field("LinkIndex", &LinkObject::LinkIndex)
      .Field("CharacterIndex", &LinkObject::CharacterIndex)
      .Property("Parent", &LinkObject::Parent)
      .Field("onClick", &LinkObject::onClick)
      .Field("onEnter", &LinkObject::onEnter)
      .Field("onExit", &LinkObject::onExit)
      .Field("onClickLink", &LinkObject::onClickLink)
      .Field("onEnterLink", &LinkObject::onEnterLink)
      .Field("onExitLink", &LinkObject::onExitLink)
      .Event("OnClickEvent", &LinkObject::OnClickEvent)
      .Event("OnEnterEvent", &LinkObject::OnEnterEvent)
      .Event("OnExitEvent", &LinkObject::OnExitEvent)
      .Method("Initialize", static_cast<InitFull>(&LinkObject::Initialize))
      .Method("Initialize", static_cast<InitEnterExit>(&LinkObject::Initialize))
      .Method("Initialize", static_cast<InitInfo>(&LinkObject::Initialize))
      .Method("Encapsulate", &LinkObject::Encapsulate)
      .Method("OnClick", &LinkObject::OnClick)
      .Method("OnEnter", &LinkObject::OnEnter)
      .Method("OnExit", &LinkObject::OnExit);
  Class<LinkUIComponent>("RichText.Links.LinkUIComponent");
  Class<LinkCollider2D>("RichText.Links.LinkCollider2D");

  Class<RichTextLinkController>("RichText.Links.RichTextLinkController")
      .Field("Target", &RichTextLinkController::Target)
      .Field("linkTag", &RichTextLinkController::linkTag)
      .Field("tagStyle", &RichTextLinkController::tagStyle)
      .Field("padding", &RichTextLinkController::padding)
      .Field("linkInfos", &RichTextLinkController::linkInfos)
      .Field("onClick", &RichTextLinkController::onClick)
      .Field("onEnter", &RichTextLinkController::onEnter)
      .Field("onExit", &RichTextLinkController::onExit)
      .Property("AnchorOffset", &RichTextLinkController::AnchorOffset)
      .Property("LinkInfoData", [](const RichTextLinkController&) { return RichTextLinkController::LinkInfoData(); })
      .Method("PreparseTags",
              [](const RichTextLinkController& c, const std::string& text) {
                std::string out = text;
                c.PreparseTags(out);
                return out;
              })
      .Method("ClearLinks", &RichTextLinkController::ClearLinks);
}
