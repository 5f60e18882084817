// The scene text reader and writer: the kept corpus round trip, the trees it
// builds, inline maps, class ids, files, and the identity law over generated
// texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "devtools/YAML.h"
#include "devtools/YAMLClassIDReference.h"
#include "platform/Log.h"
#include "support/TempFolder.h"

#include <unistd.h>

namespace fs = std::filesystem;
using Node = YAML::Node;

namespace {

const fs::path kCorpus = fs::path(__FILE__).parent_path() / "scene_text";

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string RoundTrip(const std::string& text) {
  YAML y;
  return y.Deserialize(YAML::LoadFromString(text));
}

std::vector<Node*> Kids(const Node* n) { return n->Children ? *n->Children : std::vector<Node*>{}; }

TEST(SceneTextCorpus, IdentityCasesRoundTripByteForByte) {
  int count = 0;
  for (const auto& e : fs::directory_iterator(kCorpus / "identity")) {
    SCOPED_TRACE(e.path().filename().string());
    const std::string text = ReadFile(e.path());
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(RoundTrip(text), text);
    ++count;
  }
  EXPECT_GT(count, 0) << "corpus folder not found: " << kCorpus;
}

TEST(SceneTextCorpus, DocumentedChangesGiveTheirExpectedOutput) {
  platform::LogCapture log;
  int count = 0;
  for (const auto& e : fs::directory_iterator(kCorpus / "changed")) {
    if (e.path().extension() != ".in") continue;
    SCOPED_TRACE(e.path().filename().string());
    auto expected = e.path();
    expected.replace_extension(".out");
    EXPECT_EQ(RoundTrip(ReadFile(e.path())), ReadFile(expected));
    ++count;
  }
  EXPECT_GT(count, 0);
}

TEST(SceneText, HeaderGivesIdsToTheNodesAfterIt) {
  auto root = YAML::LoadFromString(ReadFile(kCorpus / "identity" / "camera.txt"));
  ASSERT_EQ(Kids(root.get()).size(), 2u);
  Node* header = Kids(root.get())[0];
  EXPECT_EQ(header->Name, "--- !u!20 &100");
  EXPECT_FALSE(header->Value);
  EXPECT_EQ(header->ClassId, "");
  EXPECT_EQ(header->RootFileID, "");
  Node* camera = Kids(root.get())[1];
  EXPECT_EQ(camera->Value, "");
  EXPECT_EQ(camera->ClassId, "20");
  EXPECT_EQ(camera->RootFileID, "100");
  ASSERT_EQ(Kids(camera).size(), 1u);
  Node* name = Kids(camera)[0];
  EXPECT_EQ(name->Value, " Hero");
  EXPECT_EQ(name->depth, 2);
  EXPECT_EQ(name->RootFileID, "100");
  EXPECT_EQ(name->ClassId, "");
  EXPECT_EQ(name->Parent, camera);
  auto& names = root->AttributeForGenerateCode();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], name);
  EXPECT_EQ(YAMLClassIDReference::GetClassIDReference(camera->ClassId), "Camera");
}

TEST(SceneText, DirectivesAndSequenceItems) {
  auto root = YAML::LoadFromString(ReadFile(kCorpus / "identity" / "directives.txt"));
  auto top = Kids(root.get());
  ASSERT_EQ(top.size(), 6u);
  EXPECT_EQ(top[0]->Name, "%YAML 1.1");
  EXPECT_FALSE(top[0]->Value);
  EXPECT_EQ(top[1]->Name, "%TAG !u! tag");
  EXPECT_EQ(top[1]->Value, "example.com,2011:");
  EXPECT_EQ(top[3]->Name, "Transform");
  EXPECT_EQ(top[3]->ClassId, "4");
  for (Node* c : Kids(top[3])) EXPECT_EQ(c->RootFileID, "6");
  Node* light = root->Find("Light");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->ClassId, "108");
  EXPECT_EQ(light->RootFileID, "7");
  EXPECT_EQ(YAMLClassIDReference::GetClassIDReference(light->ClassId), "Light");
  // Items at their key's indentation are the key's siblings.
  auto lightKids = Kids(light);
  ASSERT_EQ(lightKids.size(), 4u);
  EXPECT_EQ(lightKids[1]->Name, "m_Layers");
  EXPECT_EQ(lightKids[2]->Name, "- 0");
  EXPECT_FALSE(lightKids[2]->Value);
  EXPECT_EQ(lightKids[3]->Name, "- 3");
}

TEST(SceneText, TreeShapeAndFind) {
  auto climb = YAML::LoadFromString("a:\n    b:\n      c: x\n  d: y\ne:\n");
  Node* a = climb->Find("a");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(Kids(a).size(), 2u);
  EXPECT_EQ(Kids(a)[1]->Name, "d");  // climbs past b to a
  EXPECT_EQ(climb->Find("e")->Parent, climb.get());
  EXPECT_EQ(climb->Find(""), climb.get());
  EXPECT_EQ(climb->Find("missing"), nullptr);

  // Find trims the node's name, not the one asked for; the list form is exact.
  auto tabs = YAML::LoadFromString("k:\tv\n\tx: 1\n");
  ASSERT_NE(tabs->Find("x"), nullptr);
  EXPECT_EQ(tabs->Find("x")->Name, "\tx");
  EXPECT_EQ(tabs->Find("k")->Value, "\tv");
  EXPECT_EQ(tabs->Find(" x"), nullptr);
  std::vector<Node*> found;
  tabs->Find("x", found);
  EXPECT_TRUE(found.empty());
  tabs->Find("\tx", found);
  EXPECT_EQ(found.size(), 1u);

  // Only descendants named exactly m_Name with a non-blank value.
  auto names = YAML::LoadFromString("m_Name: self\nA:\n  m_Name: x\n  m_Name:   \n  m_Name\n  m_Name : y\n");
  Node* holder = names->Find("A");
  auto& attr = holder->AttributeForGenerateCode();
  ASSERT_EQ(attr.size(), 1u);
  EXPECT_EQ(attr[0]->Value, " x");
  EXPECT_EQ(names->AttributeForGenerateCode().size(), 2u);
}

TEST(SceneText, QuotedValues) {
  platform::LogCapture log;
  struct Row {
    const char* text;
    const char* key;
    const char* value;
  };
  const Row rows[] = {
      {"key:'abc'\n", "key", "abc"},
      {"key: 'abc'\n", "key", " 'abc'"},
      {"key:'abc\n", "key", "'abc"},
      {"key:'\nworld'\n", "key", "'\nworld"},
      {"k:'\na\nb'\n", "k", "'\na\nb"},
      {"k:'\na\n'\n", "k", "'\na\n"},
      {"k:'\na\nb\n", "k", ""},
      {"k:'\n", "k", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    auto root = YAML::LoadFromString(r.text);
    Node* n = root->Find(r.key);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Value, r.value);
  }
  // An unclosed value leaves the lines after it as ordinary siblings.
  auto open = YAML::LoadFromString("k:'\na\nb\n");
  ASSERT_EQ(Kids(open.get()).size(), 3u);
  EXPECT_EQ(Kids(open.get())[2]->Name, "b");
  // Continuation lines are read without their indentation.
  EXPECT_EQ(YAML::LoadFromString("k:'\n    world'\n")->Find("k")->Value, "'\nworld");
  EXPECT_TRUE(log.Records().empty());

  auto empty = YAML::LoadFromString("x: 1\n\nk:''\n");
  EXPECT_EQ(empty->Find("k")->Value, "");
  EXPECT_EQ(log.Texts(platform::LogType::Error),
            std::vector<std::string>{"YAML val.Length <= 2k line = 2 content=k:''"});
}

TEST(SceneText, HeaderRules) {
  // Consecutive headers concatenate their class ids.
  auto two = YAML::LoadFromString("--- !u!4 &6\n--- !u!20 &7\nCamera:\n");
  Node* camera = two->Find("Camera");
  EXPECT_EQ(camera->ClassId, "420");
  EXPECT_EQ(camera->RootFileID, "7");
  EXPECT_EQ(YAMLClassIDReference::GetClassIDReference(camera->ClassId), "None");

  EXPECT_EQ(YAML::LoadFromString("--- !u!4 &400000 stripped\nTransform:\n")->Find("Transform")->RootFileID,
            "400000 stripped");

  // "&" inside a value makes that line a header too.
  auto amp = YAML::LoadFromString("--- !u!20 &100\nCamera:\n  m_Name: A&B\n  m_Depth: 1\n");
  Node* name = amp->Find("m_Name");
  EXPECT_EQ(name->Value, " A&B");
  EXPECT_EQ(name->RootFileID, "");
  EXPECT_EQ(amp->Find("m_Depth")->RootFileID, "B");
  EXPECT_EQ(amp->Find("m_Depth")->ClassId, "");
  EXPECT_EQ(amp->AttributeForGenerateCode().size(), 1u);

  // Header lines of up to seven characters add no class id and read nothing past their end.
  for (const char* text : {"a:&b\nx:\n", "&\nx:\n", "123456&\nx:\n", "a&\nx:\n"}) {
    SCOPED_TRACE(text);
    auto root = YAML::LoadFromString(text);
    EXPECT_EQ(root->Find("x")->ClassId, "");
  }
  EXPECT_EQ(YAML::LoadFromString("a:&b\nx:\n")->Find("x")->RootFileID, "b");
  EXPECT_EQ(YAML::LoadFromString("12345678&\nx:\n")->Find("x")->ClassId, "8&");
}

TEST(SceneText, DepthIsKeptAsAnEightBitCount) {
  auto at255 = YAML::LoadFromString("a:\n" + std::string(255, ' ') + "x:\n");
  EXPECT_EQ(at255->Find("x")->depth, 255);
  EXPECT_EQ(at255->Find("x")->Parent, at255->Find("a"));
  auto at256 = YAML::LoadFromString("a:\n" + std::string(256, ' ') + "x:\n");
  EXPECT_EQ(at256->Find("x")->depth, 0);
  EXPECT_EQ(at256->Find("x")->Name, "x");
  EXPECT_EQ(at256->Find("x")->Parent, at256.get());
}

TEST(SceneText, InlineMaps) {
  struct Entry {
    std::string key, value;
  };
  struct Row {
    std::optional<std::string> text;
    std::vector<Entry> want;
  };
  const Row rows[] = {
      {"{fileID: 4, guid: x}", {{" guid", " x"}, {"fileID", " 4"}}},
      {" {x: 0, y: 1}", {{" x", " 0"}, {" y", " 1"}}},
      {" {fileID: 4, guid: abc:def}", {{" fileID", " 4"}, {" guid", " abc"}}},
      {" []", {}},
      {" 0", {}},
      {std::nullopt, {}},
      {" {}", {}},
      {" {a: 1, a: 2}", {{" a", " 2"}}},
      {"{a:}", {{"a", ""}}},
      {"{,,:}", {{"", ""}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text.value_or("null"));
    auto dict = YAML::DeserializeValue(r.text);
    ASSERT_EQ(dict.size(), r.want.size());
    for (const Entry& e : r.want) {
      auto it = dict.find(e.key);
      ASSERT_NE(it, dict.end()) << e.key;
      EXPECT_EQ(it->second.Name, e.key);
      EXPECT_EQ(it->second.Value, e.value);
    }
  }
}

TEST(SceneText, ClassIdsMatchExactText) {
  const std::pair<const char*, const char*> rows[] = {
      {"4", "Transform"}, {"20", "Camera"}, {"108", "Light"}, {"1120", "LightmapSnapshot"},
      {"04", "None"},     {" 4", "None"},   {"4 ", "None"},   {"+4", "None"},
      {"-4", "None"},     {"4.0", "None"},  {"", "None"},     {"0", "None"},
      {"1121", "None"},   {"abc", "None"},
  };
  for (const auto& [id, name] : rows) EXPECT_EQ(YAMLClassIDReference::GetClassIDReference(id), name) << id;
}

TEST(SceneText, WriterOfNullAndOfAHandBuiltTree) {
  platform::LogCapture log;
  YAML y;
  y.outPut = "stale";
  EXPECT_EQ(y.Deserialize(static_cast<const Node*>(nullptr)), "");
  EXPECT_EQ(y.outPut, "");
  EXPECT_TRUE(log.Contains(platform::LogType::Log, "No Data"));

  auto root = Node::NewRoot();
  Node* a = root->AddNode("a", std::string_view(), 0, "", "");
  a->AddNode("b", std::string_view(" 1"), 2, "", "");
  a->AddNode("- c", std::nullopt, 2, "", "");
  EXPECT_EQ(y.Deserialize(root), "a:\n  b: 1\n  - c\n");
  // Not reset per level: the whole tree in one text, the node itself left out.
  EXPECT_EQ(y.Deserialize(a), "  b: 1\n  - c\n");
  EXPECT_EQ(y.outPut, "  b: 1\n  - c\n");
  Node copy = *a;  // a copy belongs to no tree
  EXPECT_EQ(copy.AddNode("x", std::nullopt, 4, "", ""), nullptr);
}

TEST(SceneTextFiles, LoadAndWrite) {
  platform::LogCapture log;
  platform::testing::TempFolder dir;
  EXPECT_EQ(YAML::Load(dir / "missing.txt"), nullptr);
  WriteFile(dir / "empty.txt", "");
  EXPECT_EQ(YAML::Load(dir / "empty.txt"), nullptr);
  EXPECT_TRUE(log.Records().empty());

  // Exactly the limit loads; one byte more is refused.
  std::string big(YAML::kMaxFileSize, 'x');
  big.replace(0, 6, "big: 1");
  big.back() = '\n';
  WriteFile(dir / "limit.txt", big);
  auto limit = YAML::Load(dir / "limit.txt");
  ASSERT_NE(limit, nullptr);
  EXPECT_EQ(limit->Find("big")->Value->size(), YAML::kMaxFileSize - 5);
  WriteFile(dir / "over.txt", big + "y");
  EXPECT_THROW(YAML::Load(dir / "over.txt"), std::length_error);

  // A smaller file after a big one on the same thread sees none of its bytes.
  WriteFile(dir / "small.txt", "s: 2");
  auto small = YAML::Load(dir / "small.txt");
  ASSERT_NE(small, nullptr);
  YAML y;
  EXPECT_EQ(y.Deserialize(small), "s: 2\n");

  const std::string text = "\xEF\xBB\xBFk: caf\xC3\xA9\n";
  ASSERT_TRUE(YAML::Write(dir / "out.txt", text));
  EXPECT_EQ(ReadFile(dir / "out.txt"), text);  // no mark added; one inside the text kept
  ASSERT_TRUE(YAML::Write(dir / "out.txt", "k: 2\n"));
  EXPECT_EQ(ReadFile(dir / "out.txt"), "k: 2\n");

  // A write that cannot finish leaves the old file as it was.
  fs::create_directories(dir / "locked");
  WriteFile(dir / "locked" / "scene.txt", "old: 1\n");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const bool wrote = YAML::Write(dir / "locked" / "scene.txt", "new: 1\n");
  fs::permissions(dir / "locked", fs::perms::owner_all);
  if (::geteuid() != 0) {
    EXPECT_FALSE(wrote);
    EXPECT_EQ(ReadFile(dir / "locked" / "scene.txt"), "old: 1\n");
  }
}

// Texts meeting the identity law's conditions come back byte for byte.
TEST(SceneTextProperty, IdentityLawOverGeneratedTexts) {
  std::mt19937 rng(20250103);
  const std::vector<std::string> pieces = {"m_Name", "a", "- 0", "{fileID: 4}", " ", "\t", "&", "--- !u!4 &6",
                                           "caf\xC3\xA9", "'", "%YAML 1.1", ":", "x y", "}", "[]", "stripped"};
  for (int t = 0; t < 400; ++t) {
    std::string text;
    const int lines = static_cast<int>(rng() % 12);
    for (int l = 0; l < lines; ++l) {
      std::string rest;
      const int n = 1 + static_cast<int>(rng() % 5);
      for (int k = 0; k < n; ++k) rest += pieces[rng() % pieces.size()];
      // No blank lines, and no value opening and closing with a quote.
      if (rest.find_first_not_of(' ') == std::string::npos) rest = "k";
      if (auto colon = rest.find(':'); colon != std::string::npos) {
        std::string value = rest.substr(colon + 1);
        if (!value.empty() && value.front() == '\'' && value.back() == '\'') rest += "z";
      }
      const size_t indent = rng() % 4 == 0 ? rng() % 251 : (rng() % 4) * 2;
      // Leading spaces in the rest count as indentation: keep them there.
      text += std::string(indent, ' ') + rest + "\n";
    }
    SCOPED_TRACE(text);
    ASSERT_EQ(RoundTrip(text), text);
  }
}

}  // namespace

TEST(SceneTextNodes, AReleasedTreesBlocksServeTheNextReadClean) {
  YAML::ReleasePooledNodes();
  // Three blocks of nodes with values, ids and children.
  std::string first = "--- !u!4 &9\n";
  for (int i = 0; i < 2500; ++i) first += "k" + std::to_string(i) + ": a long value that needs the heap\n  c: 1\n";
  auto big = YAML::LoadFromString(first);
  ASSERT_TRUE(big->Find("c"));
  big->AttributeForGenerateCode();
  big.reset();
  EXPECT_EQ(YAML::PooledNodeBlocks(), 5u);
  // The same places again, as bare lines: nothing of the old nodes shows.
  std::string second;
  for (int i = 0; i < 3000; ++i) second += "bare\n";
  auto again = YAML::LoadFromString(second);
  EXPECT_EQ(YAML::PooledNodeBlocks(), 2u);
  ASSERT_EQ(again->Children->size(), 3000u);
  for (Node* n : *again->Children) {
    ASSERT_EQ(n->Name, "bare");
    ASSERT_FALSE(n->Value);
    ASSERT_EQ(n->ClassId, "");
    ASSERT_EQ(n->RootFileID, "");
    ASSERT_FALSE(n->Children);
    ASSERT_TRUE(n->Attribute.empty());
    ASSERT_EQ(n->Parent, again.get());
  }
  EXPECT_EQ(YAML().Deserialize(again), second);
  // Nodes still work as trees: one added later belongs to this tree.
  ASSERT_TRUE(again->Children->back()->AddNode("x", std::nullopt, 2, "", ""));
  again.reset();
  YAML::ReleasePooledNodes();
  EXPECT_EQ(YAML::PooledNodeBlocks(), 0u);
}

TEST(SceneTextNodes, AThreadKeepsNoMoreThanItsShareOfBlocks) {
  YAML::ReleasePooledNodes();
  const size_t lines = (YAML::kPooledNodeBlocks + 3) * YAML::kNodesPerBlock;
  std::string text;
  text.reserve(lines * 2);
  for (size_t i = 0; i < lines; ++i) text += "a\n";
  YAML::LoadFromString(text).reset();
  EXPECT_EQ(YAML::PooledNodeBlocks(), YAML::kPooledNodeBlocks);
  // A tree released on another thread goes to that thread's pool.
  auto tree = YAML::LoadFromString("a: 1\n");
  EXPECT_EQ(YAML::PooledNodeBlocks(), YAML::kPooledNodeBlocks - 1);
  std::thread([&] {
    tree.reset();
    EXPECT_EQ(YAML::PooledNodeBlocks(), 1u);
  }).join();
  YAML::ReleasePooledNodes();
  EXPECT_EQ(YAML::PooledNodeBlocks(), 0u);
}
