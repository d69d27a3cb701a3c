#pragma once
// A loopback TCP port that refuses every connection for as long as the object lives: a socket
// bound to 127.0.0.1 that never listens. Unlike a port that a probe listened on and let go, no
// server of another test running beside this one can take it meanwhile.
//
//   testsupport::RefusingPort closed;
//   ASSERT_NE(closed.port(), 0);
//   ... connect to 127.0.0.1:closed.port(): the connection is refused ...
#include <QtGlobal>

namespace testsupport {

class RefusingPort
{
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort &) = delete;
    RefusingPort &operator=(const RefusingPort &) = delete;

    quint16 port() const { return m_port; } // 0: no socket could be bound

private:
    int m_fd = -1;
    quint16 m_port = 0;
};

} // namespace testsupport
