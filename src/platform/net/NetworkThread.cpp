#include "platform/net/NetworkThread.h"

#include <boost/asio/executor_work_guard.hpp>

#include <thread>

namespace platform::net {

namespace {
class NetworkThread {
 public:
  NetworkThread() : work_(io_.get_executor()), thread_([this] { io_.run(); }) {}
  ~NetworkThread() {
    work_.reset();
    io_.stop();
    thread_.join();
  }
  boost::asio::io_context io_;

 private:
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  std::thread thread_;
};
}  // namespace

boost::asio::io_context& NetworkContext() {
  static NetworkThread thread;
  return thread.io_;
}

}  // namespace platform::net
