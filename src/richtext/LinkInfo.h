#pragma once
// A link label the controller knows, with the label's own events. Its
// position in the controller's list is the link index. Args holds the
// fields of the latest hit box made for the label; they are plain text.

#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/ui/UIEvent.h"

namespace RichText::Links {

// A link's fields, label first: text as written in the markup.
using LinkArgs = std::vector<std::string>;

// Raised with a clicked link's fields.
class LinkClickEvent : public platform::UIEvent<LinkArgs> {};
// Raised when the pointer enters or leaves a hit box.
class LinkPointerEvent : public platform::UIEvent<> {};

class LinkInfo {
 public:
  static void DescribeRecord(platform::RecordBuilder<LinkInfo>& b);

  LinkInfo() = default;
  explicit LinkInfo(std::string label) : label(std::move(label)) {}
  // A copy (a cloned controller's record) gets events of its own.
  LinkInfo(const LinkInfo& o) : label(o.label), Args(o.Args) {}
  LinkInfo& operator=(const LinkInfo& o) {
    label = o.label;
    Args = o.Args;
    return *this;
  }

  std::string label;
  LinkArgs Args;
  std::shared_ptr<LinkClickEvent> onClick = std::make_shared<LinkClickEvent>();
  std::shared_ptr<LinkPointerEvent> onEnter = std::make_shared<LinkPointerEvent>();
  std::shared_ptr<LinkPointerEvent> onExit = std::make_shared<LinkPointerEvent>();
};

}  // namespace RichText::Links
