#pragma once
// The one network thread: an io_context run in the background. Handlers on
// it only finish an operation and post the completion to the main thread.

#include <boost/asio/io_context.hpp>

namespace platform::net {

// Started on first use, stopped and joined at process exit.
boost::asio::io_context& NetworkContext();

}  // namespace platform::net
