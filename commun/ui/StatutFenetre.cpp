/*
 * Implements the status line over a label and a timer. Rgb gives each Couleur a fixed colour.
 * CouleurActuelle reads the colour back from the label's WindowText palette entry, so the label
 * itself holds the current state. AfficheStatut restarts the timer and AfficheStatutFixe stops it,
 * leaving the text until the next write. Reposer writes the resting line in black.
 */
#include "commun/ui/StatutFenetre.h"

#include "commun/ui/Fabrique.h"

#include <QLabel>
#include <QTimer>

QColor StatutFenetre::Rgb(Couleur couleur) {
    switch (couleur) {
    case Couleur::Rouge:
        return QColor(255, 0, 0);
    case Couleur::Vert:
        return QColor(0, 128, 0);
    case Couleur::Orange:
        return QColor(255, 89, 0);
    case Couleur::Noir:
        break;
    }
    return QColor(0, 0, 0);
}

QString StatutFenetre::LigneRepos() {
    return QStringLiteral("Lettrova : vos lettres d'information, envoyées par vous. © Lettrova");
}

QString StatutFenetre::Sens(Couleur couleur) {
    switch (couleur) {
    case Couleur::Rouge:
        return QStringLiteral("Erreur");
    case Couleur::Vert:
        return QString::fromUtf8("Réussite");
    case Couleur::Orange:
        return QStringLiteral("Travail en cours");
    case Couleur::Noir:
        break;
    }
    return QStringLiteral("Information");
}

void StatutFenetre::EcritStatut(const QString& texte, Couleur couleur) {
    Fabrique::Couleurs(&ligne_, Rgb(couleur));
    // What the colour means, for a screen reader and for whoever does not see the colour.
    ligne_.setAccessibleDescription(Sens(couleur));
    // The tooltip gives the meaning in words before the text, for example "Erreur : " followed by
    // the message.
    ligne_.setToolTip(Sens(couleur) + QStringLiteral(" : ") + texte);
    ligne_.setText(texte);
}

void StatutFenetre::AfficheStatut(const QString& texte, Couleur couleur) {
    EcritStatut(texte, couleur);
    repos_.stop();
    // Stopping first makes the wait count again from the full interval.
    repos_.start();
}

void StatutFenetre::AfficheStatutFixe(const QString& texte, Couleur couleur) {
    EcritStatut(texte, couleur);
    repos_.stop();
}

void StatutFenetre::ViderStatut(bool relancerTimer) {
    // Only the text goes, while the colour, description and tooltip stay as they were.
    ligne_.clear();
    if (relancerTimer) {
        repos_.stop();
        repos_.start();
    }
}

void StatutFenetre::Reposer() {
    repos_.stop();
    EcritStatut(LigneRepos(), Couleur::Noir);
}

void StatutFenetre::RelancerRepos() {
    repos_.start();
}

Couleur StatutFenetre::CouleurActuelle() const {
    const QColor actuelle = ligne_.palette().color(QPalette::WindowText);
    for (Couleur c : {Couleur::Rouge, Couleur::Vert, Couleur::Orange})
        if (Rgb(c) == actuelle)
            return c;
    // Any colour outside the three known ones reads as Noir.
    return Couleur::Noir;
}
