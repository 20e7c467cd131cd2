/*
 * Implements the dialogs with Qt's standard boxes, each titled Lettrova and parented to the window
 * set by DefinirParent. Both kinds of question go through Demander, which differs only in the
 * button that Return presses.
 */
#include "commun/ui/DialoguesQt.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

void DialoguesQt::ErreurStandard(const QString& message) {
    QMessageBox::critical(parent_, QStringLiteral("Lettrova"), message);
}

void DialoguesQt::Message(const QString& texte) {
    QMessageBox::information(parent_, QStringLiteral("Lettrova"), texte);
}

bool DialoguesQt::Question(const QString& texte) {
    return Demander(texte, true);
}

bool DialoguesQt::QuestionPrudente(const QString& texte) {
    return Demander(texte, false);
}

bool DialoguesQt::Demander(const QString& texte, bool ouiParDefaut) {
    QMessageBox boite(QMessageBox::Question, QStringLiteral("Lettrova"), texte,
                      QMessageBox::NoButton, parent_);
    QPushButton* oui = boite.addButton(QStringLiteral("&Oui"), QMessageBox::YesRole);
    QPushButton* non = boite.addButton(QStringLiteral("&Non"), QMessageBox::NoRole);
    // The default button answers Return: "Oui" for a plain question, "Non" for a careful one.
    boite.setDefaultButton(ouiParDefaut ? oui : non);
    // Escape and closing the box both count as "Non", whatever the default.
    boite.setEscapeButton(non);
    boite.exec();
    // Any way out other than "Oui" answers false.
    return boite.clickedButton() == oui;
}

QString DialoguesQt::OuvrirFichier(const QString& repertoire) {
    return QFileDialog::getOpenFileName(parent_, QStringLiteral("Ouvrir"), repertoire,
                                        QStringLiteral("Tous les fichiers (*)"));
}

std::optional<QString> DialoguesQt::Saisir(const QString& texte, const QString& proposition) {
    QInputDialog boite(parent_);
    boite.setWindowTitle(QStringLiteral("Lettrova"));
    boite.setLabelText(texte);
    boite.setTextValue(proposition);
    boite.setOkButtonText(QStringLiteral("OK"));
    boite.setCancelButtonText(QStringLiteral("Annuler"));
    // Wide enough to show a proposed name whole.
    boite.resize(qMax(boite.sizeHint().width(), 420), boite.sizeHint().height());
    // Annuler, Escape or closing give nothing; an accepted empty field still returns an empty
    // string.
    if (boite.exec() != QDialog::Accepted)
        return std::nullopt;
    return boite.textValue();
}
