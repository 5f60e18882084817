#pragma once
// A list of the components of one type (by short name) on an object's
// children, kept by the authoring tool, with lookup by child name.

#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace Oskrel {

class ChildFinder : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::ChildFinder, "Oskrel.ChildFinder", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<ChildFinder>& b);

  std::string Type;  // short type name of the listed components
  std::vector<std::shared_ptr<platform::Component>> Children;

  // The first listed component whose object is named `name` (ordinal); null
  // or destroyed entries are skipped.
  std::shared_ptr<platform::Component> Find(const std::string& name) const;

  // Authoring: the direct children's `Type` components in sibling order
  // (null for a child without one), renaming the children 1, 2, 3 ... first
  // when asked.
  void Fill(bool rename);
  // Authoring: true at once while playing; otherwise every entry is
  // replaced by the `Type` component of its object.
  bool Validate();
  // Authoring: the distinct short type names on the direct children, in
  // first-seen order.
  std::vector<std::string> TypeNames() const;
};

}  // namespace Oskrel
