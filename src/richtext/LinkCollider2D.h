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

  void OnMouseDown() { OnClick(); }
  void OnMouseEnter() { OnEnter(); }
  void OnMouseExit() { OnExit(); }

  const std::shared_ptr<platform::BoxCollider2D>& boxCollider2D() const { return _boxCollider2D; }

 protected:
  void FindHitArea() override;
  void Place(const platform::Vector3& size) override;

 private:
  std::shared_ptr<platform::BoxCollider2D> _boxCollider2D;
};

}  // namespace RichText::Links
