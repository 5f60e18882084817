#include "platform/lua/LuaBind.h"
#include "platform/ui/InputField.h"
#include "platform/ui/MeshInputField.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/Text.h"

namespace {
template <class F>
void BindField(const char* name) {
  platform::lua::Class<F>(name)
      .Property("text", &F::text, &F::SetText)
      .Method("SetTextWithoutNotify", &F::SetTextWithoutNotify)
      .Property("characterLimit", &F::characterLimit, &F::SetCharacterLimit)
      .Property("textComponent", &F::textComponent, &F::SetTextComponent)
      .Method("Type", &F::Type)
      .Method("Backspace", &F::Backspace)
      .Method("EndEdit", &F::EndEdit);
}
}  // namespace

// Both input fields, with their typing actions for scripted tests.
QUOR_LUA_BINDING(EngineUIInputField) {
  BindField<platform::InputField>("Engine.UI.InputField");
  BindField<platform::MeshInputField>("TextMesh.MeshInputField");
}
