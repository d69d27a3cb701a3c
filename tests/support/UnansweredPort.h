#pragma once
// A loopback TCP port whose connection attempts are never answered, for as long as the object
// lives: a socket listening with no room for a connection it has not taken, filled by one it
// never takes. The system then drops every further request to connect without a word, as a
// central that is switched off or routed nowhere does, and the attempt waits for an answer.
//
//   testsupport::UnansweredPort silent;
//   ASSERT_NE(silent.port(), 0);
//   ... connect to 127.0.0.1:silent.port(): no answer comes ...
#include <QtGlobal>

namespace testsupport {

class UnansweredPort
{
public:
    UnansweredPort();
    ~UnansweredPort();
    UnansweredPort(const UnansweredPort &) = delete;
    UnansweredPort &operator=(const UnansweredPort &) = delete;

    quint16 port() const { return m_port; } // 0: none could be made

private:
    int m_listening = -1;
    int m_filling = -1;
    quint16 m_port = 0;
};

} // namespace testsupport
