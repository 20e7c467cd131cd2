#pragma once
// Reads a file to import, line by line, into list items. What the text is says how: a vCard
// file, an LDIF export, a CSV file whose header row names an e-mail column keep the names they
// give ("Prénom Nom <adresse>"); any other text is read by the kind the user chose: the LDIF
// line scanner, or the raw one, where a line that names addresses between angle brackets
// ("Nom <adresse>", "\"Martin, Hélène\" <adresse>") gives them with their names.
#include "lists/LecteurCsv.h"
#include "lists/LecteurLdif.h"
#include "lists/LecteurVcard.h"

#include <QString>
#include <QStringView>
#include <functional>
#include <memory>

class LecteurImport {
public:
    // The kinds of the import page's list.
    enum class Genre { Ldif, Brut };

    // `texte`: the whole file, to recognise its format.
    LecteurImport(Genre genre, QStringView texte);
    ~LecteurImport();

    // Every line of the text in turn (DecoupageLignes); each item goes to `trouve`.
    void Ligne(QStringView ligne, const std::function<void(QString)>& trouve);
    // After the last line.
    void Terminer(const std::function<void(QString)>& trouve);
    // The whole text at once, every line then the end (the page goes line by line, to show its
    // progress).
    static void LireTout(Genre genre, const QString& texte,
                         const std::function<void(QString)>& trouve);

    // The lines of a raw file: a line naming addresses between angle brackets gives each with
    // its name; any other line goes to the raw scanner.
    static void LigneBrute(QStringView ligne, const std::function<void(QString)>& trouve);

private:
    Genre genre_;
    std::unique_ptr<LecteurVcard> vcard_;
    std::unique_ptr<LecteurLdif> ldif_;
    std::unique_ptr<LecteurCsv> csv_;
};
