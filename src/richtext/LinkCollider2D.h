#pragma once
// The hit box of a link in a world renderer: a 2D box collider taking the
// mouse down, enter and exit messages sent through the main camera.

#include <memory>

#include "platform/Collider2D.h"
#include "richtext/LinkObject.h"

namespace RichText::Links {

class LinkCollider2D : public LinkObject {
  QUOR_OBJECT(RichText::Links::LinkCollider2D, "RichText.Links.LinkCollider2D", LinkObject)
 public:
  static void Describe(platform::TypeBuilder<LinkCollider2D>& b);

  using LinkObject::Initialize;
  void Initialize(const CharInfo& charInfo, const std::shared_ptr<RichTextLinkController>& controller,
                  const std::string& name, const std::shared_ptr<LinkInfo>& linkInfo,
                  std::shared_ptr<LinkClickEvent> onClickEvent, std::shared_ptr<LinkPointerEvent> onEnterEvent,
                  std::shared_ptr<LinkPointerEvent> onExitEvent) override;
  void Encapsulate(const CharInfo& charInfo) override;

  void OnMouseDown() { OnClick(); }
  void OnMouseEnter() { OnEnter(); }
  void OnMouseExit() { OnExit(); }

  const std::shared_ptr<platform::BoxCollider2D>& boxCollider2D() const { return _boxCollider2D; }

 private:
  void Place();
  std::shared_ptr<platform::BoxCollider2D> _boxCollider2D;
};

}  // namespace RichText::Links
