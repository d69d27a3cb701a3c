/*
 * Binds a listening loopback socket with a backlog of zero, then connects a second socket that is
 * never accepted and so takes up the queue. The port is stored only after that connect has
 * succeeded, and both sockets stay open until the destructor.
 */
#include "support/UnansweredPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

UnansweredPort::UnansweredPort()
{
    m_listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listening < 0)
        return;
    // Port 0 makes bind pick a free one, which getsockname writes back for the connect.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Room for no connection beyond the one that fills it.
    if (::bind(m_listening, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listening, 0) != 0
        || ::getsockname(m_listening, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return;
    m_filling = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_filling < 0 || ::connect(m_filling, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return;
    m_port = ntohs(address.sin_port);
}

UnansweredPort::~UnansweredPort()
{
    if (m_filling >= 0)
        ::close(m_filling);
    if (m_listening >= 0)
        ::close(m_listening);
}

} // namespace testsupport
