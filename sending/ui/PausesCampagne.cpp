/*
 * Shows a running campaign's waits on the status line and the progress overlay: addresses pending
 * a new try, a rate the server imposes, a quota pause with a per-second countdown, and a server
 * gone away. finPause_ ties these together. While non-zero it drives the countdown, keeps the
 * resume button after an absence ends, and lets Fin restore the caption. Pause starts the
 * one-second timer and FinPause stops it.
 */
#include "sending/ui/PausesCampagne.h"

#include "commun/ui/ImageAnimee.h"
#include "commun/ui/LigneStatut.h"
#include "sending/ui/ControlesEnvois.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTime>

namespace {
QString EnCours() {
    return QStringLiteral("Envois en cours...");
}
} // namespace

PausesCampagne::PausesCampagne(ControlesEnvois& c, LigneStatut& statut, QString titreEnCours)
    : c_(c), statut_(statut), titreEnCours_(std::move(titreEnCours)) {
    minuteur_.setInterval(1000);
    QObject::connect(&minuteur_, &QTimer::timeout, [this] { MontrerPause(); });
}

void PausesCampagne::AttenteReprise(int enAttente, std::chrono::milliseconds prochainEssai) {
    // The wait is added to the current clock time and only hours and minutes are kept. QTime wraps
    // past midnight, so a retry 90 minutes after 23:00 reads 00:30.
    const QString heure = QTime::currentTime()
                              .addMSecs(static_cast<int>(prochainEssai.count()))
                              .toString(QStringLiteral("HH:mm"));
    statut_.AfficheStatutFixe(
        enAttente == 0 ? EnCours()
        : enAttente == 1
            ? QStringLiteral("Envois en cours... 1 adresse en attente d'un nouvel essai "
                             "(prochain essai à %1).")
                  .arg(heure)
            : QStringLiteral("Envois en cours... %1 adresses en attente d'un nouvel essai "
                             "(prochain essai à %2).")
                  .arg(enAttente)
                  .arg(heure),
        Couleur::Noir);
}

void PausesCampagne::Ralentissement(double allure) {
    // Rounded and kept at least 1: an allure of 0.3 still reads "environ 1 message par minute",
    // and 2.6 reads 3.
    const int n = std::max(1, qRound(allure));
    statut_.AfficheStatutFixe(
        n == 1
            ? QStringLiteral("Le serveur limite le débit : environ 1 message par minute.")
            : QStringLiteral("Le serveur limite le débit : environ %1 messages par minute.").arg(n),
        Couleur::Noir);
}

void PausesCampagne::Pause(qint64 jusqua) {
    finPause_ = jusqua;
    const QDateTime fin = QDateTime::fromMSecsSinceEpoch(jusqua);
    statut_.AfficheStatutFixe(
        QStringLiteral("Quota atteint : reprise le %1 à %2.")
            .arg(fin.toString(QStringLiteral("dd/MM")), fin.toString(QStringLiteral("HH:mm"))),
        Couleur::Noir);
    c_.ImageProcessEnvois->DefinirAnimation(false);
    c_.SpeedButReprendreMaintenant->show();
    // Called once at once so that the countdown shows before the timer's first tick, a second
    // later.
    MontrerPause();
    minuteur_.start();
}

void PausesCampagne::MontrerPause() {
    const QDateTime fin = QDateTime::fromMSecsSinceEpoch(finPause_);
    // Seconds left are rounded up and never go below zero. With 3,601,500 ms left this gives 3602
    // s, shown as 01:00:02; an end already past shows 00:00:00.
    const qint64 reste = std::max<qint64>(0, (finPause_ - horloge_->Date() + 999) / 1000);
    c_.Envoi->setText(
        QStringLiteral("Quota atteint : reprise le %1 à %2. Reprise dans %3:%4:%5.")
            .arg(fin.toString(QStringLiteral("dd/MM")), fin.toString(QStringLiteral("HH:mm")))
            .arg(reste / 3600, 2, 10, QLatin1Char('0'))
            .arg(reste / 60 % 60, 2, 10, QLatin1Char('0'))
            .arg(reste % 60, 2, 10, QLatin1Char('0')));
    c_.Envoi->adjustSize();
}

void PausesCampagne::FinPause() {
    minuteur_.stop();
    finPause_ = 0;
    c_.SpeedButReprendreMaintenant->hide();
    c_.Envoi->setText(titreEnCours_);
    c_.Envoi->adjustSize();
    c_.ImageProcessEnvois->DefinirAnimation(true);
    statut_.AfficheStatutFixe(EnCours(), Couleur::Noir);
}

void PausesCampagne::Absence(qint64 depuis, qint64 prochainEssai) {
    const auto heure = [](qint64 date) {
        return QDateTime::fromMSecsSinceEpoch(date).toString(QStringLiteral("HH:mm"));
    };
    debutAbsence_ = depuis;
    statut_.AfficheStatutFixe(QStringLiteral("Serveur injoignable depuis %1 : nouvel essai à %2.")
                                  .arg(heure(depuis), heure(prochainEssai)),
                              Couleur::Noir);
    c_.ImageProcessEnvois->DefinirAnimation(false);
    c_.SpeedButReprendreMaintenant->show();
}

void PausesCampagne::FinAbsence() {
    // Once the server is back, the resume button stays only if a quota pause is still under way.
    c_.SpeedButReprendreMaintenant->setVisible(finPause_ != 0);
    c_.ImageProcessEnvois->DefinirAnimation(true);
    statut_.AfficheStatutFixe(EnCours(), Couleur::Noir);
}

void PausesCampagne::Fin() {
    // A campaign stopped during a pause: the caption is the sending's again.
    if (finPause_ != 0)
        FinPause();
    c_.SpeedButReprendreMaintenant->hide();
}
