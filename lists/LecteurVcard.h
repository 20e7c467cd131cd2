#pragma once
// Contacts of a vCard file (2.1, 3.0, 4.0), as phones and address books export them: between
// BEGIN:VCARD and END:VCARD, the name from N (given and family names), else FN, and every
// EMAIL whatever its parameters. Folded lines are joined; quoted-printable values (2.1, with
// their soft line breaks) are decoded by GMime, then read in their CHARSET (UTF-8 when none
// is given or it is unknown).
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

// True when the text's first line that is not blank is BEGIN:VCARD.
bool EstVcard(QStringView texte);

class LecteurVcard {
public:
    void Ligne(QStringView ligne, const std::function<void(QString)>& trouve);
    void Terminer(const std::function<void(QString)>& trouve);

private:
    void Finir(const std::function<void(QString)>& trouve);
    void Propriete(const QString& ligne, const std::function<void(QString)>& trouve);

    // The content line being read, joined with its folded or soft-broken continuations.
    QString courante_;
    QString fn_;
    QString n_;
    QStringList adresses_;
};
