#pragma once
// A button that opens a web address when clicked (the opener itself
// refuses schemes it does not allow).

#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

namespace Oskrel {

class OpenUrl : public platform::MonoBehaviour {
  QUOR_OBJECT(Oskrel::OpenUrl, "Oskrel.OpenUrl", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<OpenUrl>& b);
  std::string url;

 protected:
  void Awake() override;
};

}  // namespace Oskrel
