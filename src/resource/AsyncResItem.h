#pragma once
// The record of one asynchronous asset request: queued, then served once
// with the asset (or null) handed to every joined callback.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Delegate.h"

namespace Quor::Resource {

class AsyncResItem {
 public:
  using Action = platform::Delegate<void(std::shared_ptr<platform::Object>)>;

  bool IsDone = false;
  std::shared_ptr<platform::Object> Result;
  std::string RelPath;  // lower-cased; empty for a record answered from the cache
  std::vector<Action> Callback;  // joined callbacks, in request order
  std::int64_t DownloadedBytes = 0;
  std::int64_t TotalBytes = 0;
  bool Success = false;

  // The path as first requested: the editor's authoring tree is read with
  // it, since this host's file system keeps letter case.
  std::string RequestedPath;
  // Requests joined to this record, the first included; each holds its own
  // reference once the record is served with an asset.
  int Requests = 1;

  void AddCallback(Action cb) {
    if (cb) Callback.push_back(std::move(cb));
  }
  // Marks the record served and calls every callback under its own guard: a
  // failing one is logged and the next still runs.
  void Complete(std::shared_ptr<platform::Object> result, bool success);
};

}  // namespace Quor::Resource
