#pragma once
// What the update screen shows, as events for a second presenter beside the
// widgets: the headless host draws them on the terminal or the log.

#include <cstdint>
#include <string>

namespace Quor::HotUpdate {

struct LoadingProgress {
  enum class Kind { Plain, Download, Transfer, Check };
  Kind kind = Kind::Plain;
  float value = 0;                // the bar, 0 to 1
  std::int64_t finishedSize = 0;  // Download: bytes
  std::int64_t totalSize = 0;
  int done = 0;                   // Transfer, Check: items; Download: files when reported, else 0 of 0
  int total = 0;
  std::string sizeText;           // Download: the screen's size text
};

class UpdateScreenSink {
 public:
  virtual ~UpdateScreenSink() = default;
  virtual void OnOpen() {}
  virtual void OnClose() {}
  virtual void OnTip(const std::string& text) { (void)text; }
  virtual void OnProgress(const LoadingProgress& progress) { (void)progress; }
  virtual void OnAlert(const std::string& title, const std::string& content) {
    (void)title;
    (void)content;
  }
};

}  // namespace Quor::HotUpdate
