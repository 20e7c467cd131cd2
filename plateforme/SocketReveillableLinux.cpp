/*
 * The socket's descriptor and the eventfd of reveil_ are polled together, so Interrompre, which
 * shuts the socket and signals the eventfd, ends a pending connect as well as any Attendre. The
 * constructor creates the socket, turns off Nagle's delay and binds it. Connecter starts a
 * non-blocking connect and loops on poll until the socket is writable, the wake-up fires or poll
 * fails. The interrupted flag is atomic because Interrompre runs on a thread other than the one
 * waiting.
 */
#include "plateforme/SocketReveillable.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {
QString TexteAdresse(const sockaddr_in& a) {
    char tampon[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a.sin_addr, tampon, sizeof tampon);
    return QStringLiteral("%1:%2").arg(QString::fromLatin1(tampon)).arg(ntohs(a.sin_port));
}
} // namespace

SocketReveillable::SocketReveillable() {
    descripteur_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descripteur_ < 0) {
        erreur_ = errno;
        return;
    }
    // reveil_ was built before this body runs; when its eventfd failed, the socket is closed and
    // descripteur_ reset to -1 so the destructor skips it.
    if (reveil_.CodeErreur() != 0) {
        erreur_ = reveil_.CodeErreur();
        ::close(std::exchange(descripteur_, -1));
        return;
    }
    // Every write is a whole command, a gathered block of text or the end-of-data line: none
    // waits for the peer's delayed acknowledgement of the one before, which would hold each
    // end-of-data line 40 ms.
    const int sansDelai = 1;
    ::setsockopt(descripteur_, IPPROTO_TCP, TCP_NODELAY, &sansDelai, sizeof sansDelai);
    // INADDR_ANY with port 0 lets the system pick a free port now and the local address at connect
    // time.
    sockaddr_in locale{};
    locale.sin_family = AF_INET;
    locale.sin_addr.s_addr = htonl(INADDR_ANY);
    locale.sin_port = 0;
    if (::bind(descripteur_, reinterpret_cast<sockaddr*>(&locale), sizeof locale) != 0) {
        erreur_ = errno;
        ::close(std::exchange(descripteur_, -1));
    }
}

SocketReveillable::~SocketReveillable() {
    if (descripteur_ < 0)
        return;
    // After Interrompre the socket is already shut both ways, so the write half-close is sent only
    // otherwise.
    if (!interrompu_)
        ::shutdown(descripteur_, SHUT_WR);
    ::close(descripteur_);
}

void SocketReveillable::Interrompre() {
    // exchange makes the shutdown and the signal happen once, even when two threads call this
    // together; the flag is set first so that Connecter's loop sees it.
    if (interrompu_.exchange(true))
        return;
    ::shutdown(descripteur_, SHUT_RDWR);
    reveil_.Signaler();
}

int SocketReveillable::Connecter(quint32 adresse, quint16 port) {
    sockaddr_in pair{};
    pair.sin_family = AF_INET;
    pair.sin_addr.s_addr = htonl(adresse);
    pair.sin_port = htons(port);
    // Started without blocking so that the wait can also watch the wake-up; the wait itself
    // has no limit, as a blocking connect.
    const int drapeaux = ::fcntl(descripteur_, F_GETFL);
    ::fcntl(descripteur_, F_SETFL, drapeaux | O_NONBLOCK);
    int code = 0;
    if (::connect(descripteur_, reinterpret_cast<sockaddr*>(&pair), sizeof pair) != 0)
        code = errno;
    // On Linux an interrupted connect goes on in the background, so EINTR is waited on like
    // EINPROGRESS.
    if (code == EINPROGRESS || code == EINTR) {
        pollfd attente[2] = {{descripteur_, POLLOUT, 0}, {reveil_.Descripteur(), POLLIN, 0}};
        for (;;) {
            // Checked before each poll, since Interrompre may have run before the loop or between
            // two polls.
            if (interrompu_) {
                code = ECONNABORTED;
                break;
            }
            if (::poll(attente, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                code = errno;
                break;
            }
            // The wake-up is tested before the socket, so an Interrompre that also raised events
            // on the socket still yields ECONNABORTED.
            if (attente[1].revents != 0) {
                code = ECONNABORTED;
                break;
            }
            // Any event, hangup or error included, ends the wait; SO_ERROR then gives 0 for a made
            // connection or the connect's errno.
            if (attente[0].revents != 0) {
                socklen_t longueur = sizeof code;
                ::getsockopt(descripteur_, SOL_SOCKET, SO_ERROR, &code, &longueur);
                break;
            }
        }
    }
    // Flags are restored only on failure; a connected socket keeps O_NONBLOCK, so later reads and
    // writes rely on Attendre.
    if (code != 0)
        ::fcntl(descripteur_, F_SETFL, drapeaux);
    // An Interrompre that lands after a successful connect still turns the result into
    // ECONNABORTED.
    if (code == 0 && interrompu_)
        code = ECONNABORTED;
    return code;
}

int SocketReveillable::Attendre(bool ecriture, int delaiMs, bool& pret) {
    pollfd attente[2] = {{descripteur_, short(ecriture ? POLLOUT : POLLIN), 0},
                         {reveil_.Descripteur(), POLLIN, 0}};
    // n counts the ready entries: any event on either descriptor, wake-up included, sets pret; 0
    // means the delay ran out.
    const int n = ::poll(attente, 2, delaiMs);
    if (n < 0)
        return errno;
    pret = n > 0;
    return 0;
}

QString SocketReveillable::AdresseLocale() const {
    sockaddr_in a{};
    socklen_t longueur = sizeof a;
    ::getsockname(descripteur_, reinterpret_cast<sockaddr*>(&a), &longueur);
    return TexteAdresse(a);
}

QString SocketReveillable::AdressePair() const {
    sockaddr_in a{};
    socklen_t longueur = sizeof a;
    ::getpeername(descripteur_, reinterpret_cast<sockaddr*>(&a), &longueur);
    return TexteAdresse(a);
}
