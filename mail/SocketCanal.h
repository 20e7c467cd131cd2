#pragma once
// One socket of a channel and its TLS side. The channel shares it with the thread that is
// using it; the descriptor is closed only when the last holder lets go, so a number reused
// by the system can never receive another connection's bytes.
#include "mail/SessionTLS.h"
#include "plateforme/SocketReveillable.h"

#include <chrono>
#include <optional>

class SocketCanal {
public:
    // Raises ErreurSocket when the socket cannot be made.
    SocketCanal();
    SocketCanal(const SocketCanal&) = delete;
    SocketCanal& operator=(const SocketCanal&) = delete;
    // Closes the TLS side (with its close notification unless interrupted), then the socket.
    ~SocketCanal();

    int Descripteur() const { return socket_.Descripteur(); }
    SessionTLS& TLS() { return tls_; }

    // Wakes every call blocked on the socket, whatever thread it runs on, and makes every
    // later one fail at once.
    void Interrompre() { socket_.Interrompre(); }
    bool Interrompu() const { return socket_.Interrompu(); }

    using Echeance = std::optional<std::chrono::steady_clock::time_point>;

    // Connects to an IPv4 address and port (host order); waits without limit, until the
    // system gives up or Interrompre. Returns 0 or an errno code. The socket then stays
    // non-blocking: every wait on it goes through Attendre, which has a limit.
    int Connecter(quint32 adresse, quint16 port) { return socket_.Connecter(adresse, port); }
    // "ip:port" of each end, once connected.
    QString AdresseLocale() const { return socket_.AdresseLocale(); }
    QString AdressePair() const { return socket_.AdressePair(); }

    // True when a read would not wait (something to read, a close included).
    bool Lisible();
    // Waits until the socket can be read or, with `ecriture`, written, or Interrompre: true.
    // False when `echeance` passed first; without one, the wait has no limit.
    bool Attendre(bool ecriture, const Echeance& echeance);

private:
    // Declared first: the TLS side ends before the socket it writes to.
    SocketReveillable socket_;
    SessionTLS tls_;
};
