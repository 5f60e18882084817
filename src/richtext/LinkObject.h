#pragma once
// One invisible hit box over a run of link characters, a child of the
// renderer. A click, enter or exit raises the label's own event, then the
// controller-wide one, then the code-level one. A box is dropped on the
// next rebuild of the text: from then on (its destruction waits for the
// frame's end) pointer events on it do nothing.

#include <memory>
#include <string>

#include "platform/Delegate.h"
#include "platform/Math.h"
#include "platform/MonoBehaviour.h"
#include "platform/Transform.h"
#include "richtext/CharInfo.h"
#include "richtext/LinkInfo.h"

namespace RichText::Links {

class RichTextLinkController;

class LinkObject : public platform::MonoBehaviour {
  QUOR_OBJECT(RichText::Links::LinkObject, "RichText.Links.LinkObject", platform::MonoBehaviour)
 public:
  using OnClickAction = platform::Delegate<void(LinkArgs)>;
  using OnEnterAction = platform::Delegate<void()>;
  using OnExitAction = platform::Delegate<void()>;

  std::shared_ptr<platform::Transform> Transform() const { return transform_; }
  platform::Bounds Bounds;
  LinkArgs Args;
  int LinkIndex = 0;
  int CharacterIndex = 0;
  std::shared_ptr<RichTextLinkController> Parent() const { return parent_.lock(); }

  std::shared_ptr<LinkClickEvent> onClick;
  std::shared_ptr<LinkPointerEvent> onEnter;
  std::shared_ptr<LinkPointerEvent> onExit;
  std::shared_ptr<LinkClickEvent> onClickLink;
  std::shared_ptr<LinkPointerEvent> onEnterLink;
  std::shared_ptr<LinkPointerEvent> onExitLink;

  // Code-level subscribers (safe to subscribe from any thread).
  platform::Event<void(LinkArgs)> OnClickEvent;
  platform::Event<void()> OnEnterEvent;
  platform::Event<void()> OnExitEvent;

  // Takes the character's box, the events and the label, then places the box.
  virtual void Initialize(const CharInfo& charInfo, const std::shared_ptr<RichTextLinkController>& controller,
                          const std::string& name, const std::shared_ptr<LinkInfo>& linkInfo,
                          std::shared_ptr<LinkClickEvent> onClickEvent, std::shared_ptr<LinkPointerEvent> onEnterEvent,
                          std::shared_ptr<LinkPointerEvent> onExitEvent);
  // Grows the box over one more character and places it again.
  virtual void Encapsulate(const CharInfo& charInfo);
  virtual void OnClick();
  virtual void OnEnter();
  virtual void OnExit();

  // The label's click event with the given enter and exit events.
  void Initialize(const CharInfo& charInfo, const std::shared_ptr<RichTextLinkController>& controller,
                  const std::string& name, const std::shared_ptr<LinkInfo>& linkInfo,
                  std::shared_ptr<LinkPointerEvent> onEnterEvent, std::shared_ptr<LinkPointerEvent> onExitEvent);
  // The label's three events.
  void Initialize(const CharInfo& charInfo, const std::shared_ptr<RichTextLinkController>& controller,
                  const std::string& name, const std::shared_ptr<LinkInfo>& linkInfo);

  // Takes the box out of play and destroys its object at the frame's end.
  void Discard();
  bool Discarded() const { return discarded_; }

 protected:
  // What each kind does with the box: finds the component that takes the
  // pointer once set up, and sizes it when the box moves (the transform is
  // set; its rotation and scale are reset afterwards).
  virtual void FindHitArea() {}
  virtual void Place(const platform::Vector3& size) = 0;
  // The renderer's anchor offset through the owning controller.
  platform::Vector3 AnchorOffset() const;
  bool Live() const;

  std::shared_ptr<platform::Transform> transform_;

 private:
  std::weak_ptr<RichTextLinkController> parent_;
  bool discarded_ = false;
};

}  // namespace RichText::Links
