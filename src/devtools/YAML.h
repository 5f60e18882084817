#pragma once
// A line reader for the engine's text scene files: every line becomes a node
// of an indentation tree, its value kept as the raw text after the first
// colon. Not a YAML parser: every text is accepted, no line is refused.
// A line holding "&" is a document header ("--- !u!<class id> &<file id>"):
// it sets the file id of the nodes that follow and adds its class id to the
// first ordinary node after it (class ids of consecutive headers concatenate).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class YAML {
 public:
  // Texts over this size are refused by Load (the scratch buffer's size).
  static constexpr std::uintmax_t kMaxFileSize = 5242880;
  // Nodes are made in blocks; a thread keeps the blocks of the trees it
  // releases, up to this many (about 55 MB, the nodes of a large scene file),
  // for its next read.
  static constexpr std::size_t kNodesPerBlock = 1024;
  static constexpr std::size_t kPooledNodeBlocks = 256;

  class Node {
   public:
    std::string ClassId;
    std::string RootFileID;
    std::string Name;
    std::optional<std::string> Value;
    Node* Parent = nullptr;
    // Absent until the first child is added.
    std::optional<std::vector<Node*>> Children;
    // Leading spaces of the line, as an 8-bit count.
    std::uint8_t depth = 0;
    std::vector<Node*> Attribute;

    // A root of a new tree (Name "", no value, depth 0).
    static std::shared_ptr<Node> NewRoot();

    // Climbs from this node to the first one shallower than `depth` (or the
    // root) and appends the new node there. The new node lives as long as the
    // tree; null when this node belongs to no tree.
    Node* AddNode(std::string_view key, std::optional<std::string_view> val, std::uint8_t depth,
                  std::string_view rootFileId, std::string_view classId);
    // The first node, this one included, in pre-order whose Name with its
    // white space trimmed equals `name`.
    Node* Find(std::string_view name);
    // Every node, this one included, in pre-order whose Name is exactly `name`.
    void Find(std::string_view name, std::vector<Node*>& nodes);
    // The descendants named "m_Name" with a non-blank value, kept in Attribute.
    std::vector<Node*>& AttributeForGenerateCode();
    void Parse() {}

   private:
    friend class YAML;
    struct Store;
    // The tree's node store; a copy of a node belongs to no tree.
    struct StoreRef {
      Store* p = nullptr;
      StoreRef() = default;
      StoreRef(const StoreRef&) {}
      StoreRef& operator=(const StoreRef&) { return *this; }
    };
    StoreRef store_;
  };

  // Filled by the last Deserialize call.
  std::string outPut;

  // Null for a missing or empty file. Throws std::length_error for a file
  // over kMaxFileSize. Reads through the calling thread's scratch buffer.
  static std::shared_ptr<Node> Load(const std::filesystem::path& path);
  static std::shared_ptr<Node> LoadFromString(std::string_view content);
  // Splits an inline map such as " {fileID: 4, guid: x}" into its parts,
  // keys and values untrimmed; a part without ":" is skipped and the last of
  // equal keys wins. No "{" (or null): an empty map.
  static std::map<std::string, Node> DeserializeValue(const std::optional<std::string>& value);

  // Writes the tree under `node` back to text, one line per descendant.
  std::string Deserialize(const Node* node);
  std::string Deserialize(const std::shared_ptr<Node>& node) { return Deserialize(node.get()); }
  // Frees the calling thread's kept node blocks; how many it keeps now.
  static void ReleasePooledNodes();
  static std::size_t PooledNodeBlocks();

  // UTF-8 without a byte-order mark, written aside and renamed over the
  // target, so a failed write keeps the old file. False on failure.
  static bool Write(const std::filesystem::path& path, std::string_view content);
};
