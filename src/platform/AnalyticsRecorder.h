#pragma once
// The analytics client's recording side. Nothing is ever sent: calls are
// kept in order, with the exact properties text, for tests to read.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AnalyticsRecorder {
 public:
  enum class CallKind { Start, Identify, ClearSuperProperties, EnableAutoTrack, Track, Flush };
  struct Call {
    CallKind kind = CallKind::Track;
    std::string appId{};
    std::string event{};       // Track
    std::string properties{};  // Track: the exact JSON text
    std::string text{};        // Start: server URL; Identify: distinct id
    int flags = 0;             // EnableAutoTrack
    int mode = 0;              // Start: 0 = normal
    std::string timeZone{};    // Start: empty = the local time zone
  };

  // The process-wide recorder the host's analytics calls go to.
  static AnalyticsRecorder& Instance();

  void Start(std::string_view appId, std::string_view serverUrl, int mode = 0, std::string_view timeZone = {});
  void Identify(std::string_view distinctId, std::string_view appId = {});
  void ClearSuperProperties(std::string_view appId = {});
  void EnableAutoTrack(int flags, std::string_view appId = {});
  // properties must be a JSON object text (or empty for none); anything else
  // is refused with an error line and not recorded.
  bool Track(std::string_view event, std::string_view properties, std::string_view appId);
  void Flush(std::string_view appId);

  std::vector<Call> Calls() const;
  std::vector<Call> Tracks() const;
  // How many flushes for appId ("" counts all).
  int FlushCount(std::string_view appId = {}) const;
  void Clear();

 private:
  void Add(Call c);
  mutable std::mutex mu_;
  std::vector<Call> calls_;
};

}  // namespace platform
