// The version-list parser, apart from the routines so that the fuzz target
// can build it alone.
#include <optional>

#include "hotupdate/FileVersionList.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/NumberFormat.h"

namespace Quor::HotUpdate {
namespace {

using platform::Debug::Log;

// A size field: ASCII decimal, white space around it allowed (a CRLF list
// leaves a "\r"), empty = 0. Negative, over the bound or unparsable: nullopt.
std::optional<std::int64_t> ParseSize(std::string_view text) {
  size_t b = 0, e = text.size();
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (b < e && space(text[b])) ++b;
  while (e > b && space(text[e - 1])) --e;
  if (b == e) return 0;
  auto v = platform::NumberFormat::ParseInt64(text.substr(b, e - b));
  if (!v || *v < 0 || *v > FileVersionList::MaxFileSize) return std::nullopt;
  return v;
}

}  // namespace

const FileVersion* FileVersionList::Entries::Find(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : &list_[it->second];
}

bool FileVersionList::Entries::Set(FileVersion entry) {
  auto [it, added] = index_.try_emplace(entry.Name, list_.size());
  if (added) list_.push_back(std::move(entry));
  else list_[it->second] = std::move(entry);
  return added;
}

FileVersionList::Entries FileVersionList::Parse(const std::string& hostUrl, std::string_view content) {
  Entries out;
  size_t start = 0;
  while (start <= content.size()) {
    size_t end = content.find('\n', start);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(start, end - start);
    start = end + 1;

    std::vector<std::string_view> parts;
    for (size_t p = 0;;) {
      size_t eq = line.find('=', p);
      parts.push_back(line.substr(p, eq == std::string_view::npos ? std::string_view::npos : eq - p));
      if (eq == std::string_view::npos) break;
      p = eq + 1;
    }
    if (parts.size() != 3) {
      if (!parts[0].empty()) Log("Invalid file info: " + std::string(parts[0]));
      continue;  // blank lines silently
    }
    std::string name(parts[0]);
    auto size = ParseSize(parts[2]);
    // Only the segment rules matter here; the name is joined under its real
    // root wherever it is used.
    if (!size || !platform::JoinUnderRootText(".", name)) {
      Log("Invalid file info: " + name);
      continue;
    }
    FileVersion entry;
    entry.Name = name;
    entry.MD5 = std::string(parts[1]);
    entry.Size = *size;
    entry.Url = hostUrl + "/" + entry.Name + "." + entry.MD5;
    Log("file Name: " + entry.Name + ",Url:" + entry.Url + ",MD5:" + entry.MD5 + ",Size:" + std::to_string(entry.Size));
    if (!out.Set(std::move(entry))) Log("Duplicate file info: " + name);
  }
  return out;
}

}  // namespace Quor::HotUpdate
