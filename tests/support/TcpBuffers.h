#pragma once
// The system's buffers of the tests' TCP sockets, set by the tests themselves: how much a
// connection holds that nobody has read yet decides when it fills, so a test that counts on it
// must not take what the machine happens to default to (net.ipv4.tcp_rmem and tcp_wmem may be
// as small as 4 KB, where a dozen small frames already fill a connection).
#include <QtGlobal>

#include <sys/socket.h>

namespace testsupport {

// Within what the system grants any process by default (net.core.rmem_max and wmem_max), so that
// every machine takes it as it is; the system doubles it for its own bookkeeping.
constexpr int kTestTcpBufferBytes = 192 * 1024;

// Both buffers of `socket` (a listening socket hands them to the connections it accepts, the
// window they first offer included); false when the system refused either.
inline bool setTcpBuffers(qintptr socket, int bytes = kTestTcpBufferBytes)
{
    const int fd = int(socket);
    return fd >= 0 && ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0
           && ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) == 0;
}

} // namespace testsupport
