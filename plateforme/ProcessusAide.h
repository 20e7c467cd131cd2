#pragma once
// A helper program run beside the program, with a socket for its standard input and output (its
// errors go nowhere): a write to a helper that died fails (EPIPE) instead of ending the program.
// The socket is read and written with EchangeSocket.
#include <QString>
#include <QStringList>

class ProcessusAide {
public:
    ProcessusAide() = default;
    // Terminer.
    ~ProcessusAide();
    ProcessusAide(const ProcessusAide&) = delete;
    ProcessusAide& operator=(const ProcessusAide&) = delete;

    // Starts `programme`, found in the PATH, with `arguments`; false when it cannot start.
    bool Lancer(const QString& programme, const QStringList& arguments);
    // The program's end of the socket, which does not block; -1 when no helper runs.
    qintptr Socket() const { return socket_; }
    // Closes the socket, gives the helper a second to end, then stops it.
    void Terminer();

private:
    qintptr socket_ = -1;
    qintptr processus_ = -1;
};
