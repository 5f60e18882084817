#include <gtest/gtest.h>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ui/MeshText.h"
#include "platform/ui/RichMeshText.h"
#include "platform/ui/Text.h"
#include "UiFixture.h"

using namespace platform;

class TextComponentTest : public uitest::UiFixture {};

TEST_F(TextComponentTest, EachKindKeepsItsTextAndMarksOnlyRealChanges) {
  auto go = Place("Label", {100, 100}, {200, 40});
  auto mesh = go->AddComponent<MeshText>();
  mesh->RebuildImmediate();
  EXPECT_FALSE(mesh->VerticesDirty());
  mesh->SetText("ab c");
  EXPECT_TRUE(mesh->VerticesDirty());
  mesh->RebuildImmediate();
  EXPECT_EQ(mesh->Vertices().size(), 12u);  // three glyphs, the space draws nothing
  mesh->SetText("ab c");
  EXPECT_FALSE(mesh->VerticesDirty());
  EXPECT_EQ(mesh->TextChanges(), 1);

  auto rich = GameObject::Create("Rich")->AddComponent<RichMeshText>();
  rich->SetText("<c=red>hi</c>");
  EXPECT_EQ(rich->text(), "<c=red>hi</c>");
  rich->Rebuild();
  EXPECT_FALSE(rich->LayoutDirty());
  rich->SetText("<c=red>hi</c>");
  EXPECT_FALSE(rich->LayoutDirty());
  rich->SetText("");
  EXPECT_TRUE(rich->LayoutDirty());
  EXPECT_EQ(rich->TextChanges(), 2);

  // Neither is a plain UI text, so lookups of one kind find only it.
  EXPECT_EQ(go->GetComponent<Text>(), nullptr);
  EXPECT_EQ(go->GetComponent<MeshText>(), mesh);
}

TEST_F(TextComponentTest, TemplatesNameBothKindsAndSetTheirText) {
  auto& reg = ComponentRegistry::Instance();
  for (const char* name : {"TextMesh.MeshText", "RichMesh.RichMeshText"}) {
    SCOPED_TRACE(name);
    const ComponentType* t = reg.Find(name);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->create);
  }
  EXPECT_NE(reg.FindField(MeshText::StaticType(), "m_text"), nullptr);
  EXPECT_NE(reg.FindField(RichMeshText::StaticType(), "text"), nullptr);
}
