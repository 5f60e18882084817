#include "network/SocketJob.h"

namespace Quor {

SocketJob::~SocketJob() = default;

void SocketJob::invoke() {}

}  // namespace Quor
