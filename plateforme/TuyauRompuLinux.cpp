/*
 * SIGPIPE becomes ignored only while it still has its default handler.
 */
#include "plateforme/TuyauRompu.h"

#include <csignal>

void IgnorerTuyauRompu() {
    struct sigaction actuelle {};
    if (::sigaction(SIGPIPE, nullptr, &actuelle) == 0 && actuelle.sa_handler == SIG_DFL)
        std::signal(SIGPIPE, SIG_IGN);
}
