// Materials: named properties and a renderer's own copy.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Texture.h"

namespace {

using Engine::Color;
using Engine::Material;

// Checks that a material stores values by property name and that a renderer can change its look
// without touching a material it shares. The first request for a renderer's own material makes a
// copy, which then takes the shared one's place in that renderer alone.
class MaterialTest : public TestSupport::EngineTest {};

TEST_F(MaterialTest, KeepsNamedPropertiesAndAnswersFallbacksForMissingOnes) {
  Material material("Body");
  // The main colour is white before anything is set, while an unknown colour name below answers
  // clear.
  EXPECT_EQ(material.GetColor(), Color::White());
  material.SetColor("_ColorHighlight", {0, 1, 0, 1});
  material.SetFloat("_Offset", 2.5f);
  material.SetVector("_Tiling", {2, 2, 0, 0});
  material.SetTexture("_MainTex", std::make_shared<Engine::Texture>(Engine::Image(2, 2)));
  EXPECT_EQ(material.GetColor("_ColorHighlight"), Color(0, 1, 0, 1));
  EXPECT_EQ(material.GetFloat("_Offset"), 2.5f);
  EXPECT_EQ(material.GetVector("_Tiling"), glm::vec4(2, 2, 0, 0));
  EXPECT_TRUE(material.GetTexture());
  EXPECT_EQ(material.GetFloat("_SpeedHighlight", -1), -1);
  EXPECT_EQ(material.GetColor("_Missing"), Color::Clear());
  // The earlier read with a fallback of -1 must not have created the property.
  EXPECT_FALSE(material.HasFloat("_SpeedHighlight"));
}

TEST_F(MaterialTest, ARenderersOwnCopyLeavesTheSharedMaterialAlone) {
  auto shared = std::make_shared<Material>("Palette 1");
  auto* a = Engine::Node::Create("A")->AddComponent<Engine::MeshRenderer>();
  auto* b = Engine::Node::Create("B")->AddComponent<Engine::MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  auto own = a->GetMaterial();
  own->SetColor({1, 0, 0, 1});
  EXPECT_EQ(a->GetMaterial(), own);  // made once
  EXPECT_EQ(a->SharedMaterial(), own);
  EXPECT_EQ(own->name, "Palette 1 (Instance)");
  EXPECT_EQ(shared->GetColor(), Color::White());
  EXPECT_EQ(b->SharedMaterial(), shared);
  // A new shared material replaces the copy; the next request copies that one.
  auto other = std::make_shared<Material>("Palette 2");
  // Assigning a shared material drops the renderer's copy, so colours set on that copy do not
  // carry over to the next one.
  a->SetSharedMaterial(other);
  EXPECT_NE(a->GetMaterial(), own);
  EXPECT_EQ(a->GetMaterial()->name, "Palette 2 (Instance)");
}

}  // namespace
