/*
 * Wraps a non-blocking eventfd: Signaler adds one to its counter, making it readable to poll, and
 * Vider reads the counter back to zero.
 */
#include "plateforme/Reveil.h"

#include <QtGlobal>
#include <cerrno>
#include <sys/eventfd.h>
#include <unistd.h>

Reveil::Reveil() : descripteur_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (descripteur_ < 0)
        erreur_ = errno;
}

Reveil::~Reveil() {
    if (descripteur_ >= 0)
        ::close(descripteur_);
}

void Reveil::Signaler() const {
    const quint64 un = 1;
    (void)!::write(descripteur_, &un, sizeof un);
}

void Reveil::Vider() const {
    quint64 compte = 0;
    (void)!::read(descripteur_, &compte, sizeof compte);
}
