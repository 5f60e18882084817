#include "devtools/YAML.h"

#include <cstring>
#include <span>
#include <stdexcept>

#include "devtools/ThreadBuffer.h"
#include "platform/Files.h"
#include "platform/Log.h"

// Nodes are made in blocks: a tree of a scene file has one per line. The
// blocks of a released tree are cleared and kept for the thread's next read
// (up to kPooledNodeBlocks): fresh memory for every read costs more than the
// reading itself.
namespace {
struct NodeBlockPool {
  std::vector<std::unique_ptr<YAML::Node[]>> blocks;
  ~NodeBlockPool();
};
thread_local bool t_poolGone = false;
NodeBlockPool::~NodeBlockPool() { t_poolGone = true; }
// Null while the thread is exiting and its pool is gone.
NodeBlockPool* Pool() {
  if (t_poolGone) return nullptr;
  thread_local NodeBlockPool pool;
  return &pool;
}
}  // namespace

struct YAML::Node::Store {
  static constexpr size_t kBlock = kNodesPerBlock;
  std::vector<std::unique_ptr<Node[]>> blocks;
  size_t used = kBlock;

  ~Store() {
    NodeBlockPool* pool = Pool();
    for (size_t b = 0; b < blocks.size(); ++b) {
      if (!pool || pool->blocks.size() >= kPooledNodeBlocks) break;
      const size_t n = b + 1 == blocks.size() ? used : kBlock;
      for (size_t i = 0; i < n; ++i) Clear(blocks[b][i]);
      pool->blocks.push_back(std::move(blocks[b]));
    }
  }

  // Back to a new node's state; long texts give their memory back.
  static void Clear(Node& x) {
    auto reset = [](std::string& s) {
      if (s.capacity() > 15)
        std::string().swap(s);
      else
        s.clear();
    };
    reset(x.ClassId);
    reset(x.RootFileID);
    reset(x.Name);
    x.Value.reset();
    x.Parent = nullptr;
    x.Children.reset();
    x.depth = 0;
    if (x.Attribute.capacity() > 0) std::vector<Node*>().swap(x.Attribute);
    x.store_.p = nullptr;
  }

  Node& New() {
    if (used == kBlock) {
      NodeBlockPool* pool = Pool();
      if (pool && !pool->blocks.empty()) {
        blocks.push_back(std::move(pool->blocks.back()));
        pool->blocks.pop_back();
      } else {
        blocks.push_back(std::make_unique<Node[]>(kBlock));
      }
      used = 0;
    }
    return blocks.back()[used++];
  }
};

void YAML::ReleasePooledNodes() {
  if (NodeBlockPool* pool = Pool()) std::vector<std::unique_ptr<Node[]>>().swap(pool->blocks);
}

size_t YAML::PooledNodeBlocks() {
  NodeBlockPool* pool = Pool();
  return pool ? pool->blocks.size() : 0;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsSpace(s[b])) ++b;
  while (e > b && IsSpace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

struct Line {
  std::string_view rest;  // after the leading spaces
  std::uint8_t depth = 0;
  bool emptied = false;
};

}  // namespace

std::shared_ptr<YAML::Node> YAML::Node::NewRoot() {
  auto store = std::make_shared<Store>();
  Node& root = store->New();
  root.store_.p = store.get();
  return std::shared_ptr<Node>(store, &root);
}

YAML::Node* YAML::Node::AddNode(std::string_view key, std::optional<std::string_view> val, std::uint8_t d,
                                std::string_view rootFileId, std::string_view classId) {
  if (!store_.p) return nullptr;
  Node* n = this;
  while (d <= n->depth && n->Parent) n = n->Parent;
  Node& c = store_.p->New();
  c.store_.p = store_.p;
  c.Name.assign(key);
  if (val) c.Value.emplace(*val);
  c.depth = d;
  c.RootFileID.assign(rootFileId);
  c.ClassId.assign(classId);
  c.Parent = n;
  if (!n->Children) n->Children.emplace().reserve(4);
  n->Children->push_back(&c);
  return &c;
}

YAML::Node* YAML::Node::Find(std::string_view name) {
  if (Trim(Name) == name) return this;
  if (Children)
    for (Node* c : *Children)
      if (Node* hit = c->Find(name)) return hit;
  return nullptr;
}

void YAML::Node::Find(std::string_view name, std::vector<Node*>& nodes) {
  if (Name == name) nodes.push_back(this);
  if (Children)
    for (Node* c : *Children) c->Find(name, nodes);
}

namespace {

void CollectNames(YAML::Node& n, std::vector<YAML::Node*>& out) {
  if (!n.Children) return;
  for (YAML::Node* c : *n.Children) {
    if (c->Name == "m_Name" && c->Value && !Trim(*c->Value).empty()) out.push_back(c);
    CollectNames(*c, out);
  }
}

void WriteTree(const YAML::Node& n, std::string& out) {
  if (!n.Children) return;
  for (const YAML::Node* c : *n.Children) {
    out.append(c->depth, ' ');
    out += c->Name;
    if (c->Value) {
      out += ':';
      out += *c->Value;
    }
    out += '\n';
    WriteTree(*c, out);
  }
}

}  // namespace

std::vector<YAML::Node*>& YAML::Node::AttributeForGenerateCode() {
  Attribute.clear();
  CollectNames(*this, Attribute);
  return Attribute;
}

std::shared_ptr<YAML::Node> YAML::LoadFromString(std::string_view content) {
  // Lines split on "\n", a "\r" right before it dropped (a lone "\r" stays).
  std::vector<Line> lines;
  lines.reserve(content.size() / 24 + 1);
  for (size_t pos = 0;;) {
    size_t nl = content.find('\n', pos);
    std::string_view line = content.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t n = 0;
    while (n < line.size() && line[n] == ' ') ++n;
    lines.push_back({line.substr(n), static_cast<std::uint8_t>(n & 0xFF), false});
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }

  auto root = Node::NewRoot();
  Node* current = root.get();
  std::string classId;
  std::string rootFileId;
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    Line& line = lines[i];
    if (line.emptied || line.rest.empty()) continue;
    const std::string_view rest = line.rest;
    std::string_view key = rest;
    std::optional<std::string_view> value;
    if (size_t colon = rest.find(':'); colon != std::string_view::npos) {
      key = rest.substr(0, colon);
      value = rest.substr(colon + 1);
    }
    if (value && !value->empty() && value->front() == '\'' && value->back() == '\'') {
      if (value->size() == 1) {
        // A quoted value opening here and closing on one of the next two lines.
        auto endsQuoted = [&](size_t j) {
          return j < lines.size() && !lines[j].rest.empty() && lines[j].rest.back() == '\'';
        };
        if (endsQuoted(i + 1)) {
          joined = "'\n";
          joined += lines[i + 1].rest.substr(0, lines[i + 1].rest.size() - 1);
          lines[i + 1].emptied = true;
          value = joined;
        } else if (endsQuoted(i + 2)) {
          joined = "'\n";
          joined += lines[i + 1].rest;
          joined += '\n';
          joined += lines[i + 2].rest.substr(0, lines[i + 2].rest.size() - 1);
          lines[i + 1].emptied = lines[i + 2].emptied = true;
          value = joined;
        } else {
          value = std::string_view();
        }
      } else if (value->size() == 2) {
        platform::Debug::LogError("YAML val.Length <= 2" + std::string(key) + " line = " + std::to_string(i) +
                                  " content=" + std::string(rest));
        value = std::string_view();
      } else {
        value = value->substr(1, value->size() - 2);
      }
    }
    if (rest.find('&') != std::string_view::npos) {
      if (rest.size() > 7) {
        size_t end = rest.find(' ', 7);
        classId += rest.substr(7, end == std::string_view::npos ? std::string_view::npos : end - 7);
      }
      rootFileId.assign(rest.substr(rest.find('&') + 1));
      current = current->AddNode(key, value, line.depth, {}, {});
    } else {
      current = current->AddNode(key, value, line.depth, rootFileId, classId);
      classId.clear();
    }
  }
  return root;
}

std::shared_ptr<YAML::Node> YAML::Load(const std::filesystem::path& path) {
  if (!platform::Files::FileExists(path)) return nullptr;
  auto size = platform::Files::FileLength(path);
  if (!size || *size == 0) return nullptr;
  if (*size > kMaxFileSize)
    throw std::length_error("scene text " + path.string() + " is " + std::to_string(*size) +
                            " bytes, over the limit of " + std::to_string(kMaxFileSize));
  auto buffer = ThreadBuffer::GetBuffer();
  auto read = platform::Files::ReadInto(path, std::span<std::uint8_t>(buffer->data(), buffer->size()));
  if (!read || *read == 0) return nullptr;
  // Exactly the bytes read: the buffer's tail may hold an earlier, longer file.
  return LoadFromString(std::string_view(reinterpret_cast<const char*>(buffer->data()), *read));
}

std::map<std::string, YAML::Node> YAML::DeserializeValue(const std::optional<std::string>& value) {
  std::map<std::string, Node> dict;
  if (!value || value->find('{') == std::string::npos) return dict;
  std::string s;
  s.reserve(value->size());
  for (char c : *value)
    if (c != '{' && c != '}') s += c;
  for (size_t pos = 0;;) {
    size_t comma = s.find(',', pos);
    std::string_view part =
        std::string_view(s).substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    if (size_t colon = part.find(':'); colon != std::string_view::npos) {
      std::string_view after = part.substr(colon + 1);
      after = after.substr(0, after.find(':'));
      Node n;
      n.Name.assign(part.substr(0, colon));
      n.Value.emplace(after);
      dict.insert_or_assign(n.Name, std::move(n));
    }
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return dict;
}

std::string YAML::Deserialize(const Node* node) {
  outPut.clear();
  if (!node) {
    platform::Debug::Log("No Data");
    return outPut;
  }
  WriteTree(*node, outPut);
  return outPut;
}

bool YAML::Write(const std::filesystem::path& path, std::string_view content) {
  return platform::Files::WriteAllText(path, content);
}
