#pragma once
// An IPv4 TCP socket and the wake-up that ends any wait on it from another thread, so that a
// connection can be cut while a thread is blocked in it.
#include "plateforme/Reveil.h"

#include <QString>
#include <QtGlobal>
#include <atomic>

class SocketReveillable {
public:
    // Made and bound to any local address; when the system refuses, CodeErreur() says why.
    SocketReveillable();
    // Closes; a socket never interrupted first tells the peer that nothing more comes.
    ~SocketReveillable();
    SocketReveillable(const SocketReveillable&) = delete;
    SocketReveillable& operator=(const SocketReveillable&) = delete;

    // 0, or the errno of the refused creation.
    int CodeErreur() const { return erreur_; }
    int Descripteur() const { return descripteur_; }

    // Shuts both directions and wakes every wait on the socket, whatever thread it runs on;
    // every later wait ends at once.
    void Interrompre();
    bool Interrompu() const { return interrompu_; }

    // Connects to an IPv4 address and port (host order); waits without limit, until the
    // system gives up or Interrompre. Returns 0 or an errno code. The socket then stays
    // non-blocking.
    int Connecter(quint32 adresse, quint16 port);
    // One wait of at most `delaiMs` (negative: no limit) until the socket can be read or, with
    // `ecriture`, written, or Interrompre: then `pret`. Returns 0 or an errno code, EINTR
    // included: the caller knows how long is left.
    int Attendre(bool ecriture, int delaiMs, bool& pret);

    // "ip:port" of each end of a connected socket.
    QString AdresseLocale() const;
    QString AdressePair() const;

private:
    int descripteur_ = -1;
    int erreur_ = 0;
    // Ends a connect that Interrompre reaches before the system call has started, which a
    // shutdown alone would not. It stays readable once written: an interrupted socket never
    // waits.
    Reveil reveil_;
    std::atomic<bool> interrompu_{false};
};
