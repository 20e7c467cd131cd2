#pragma once
// A file joined to the message, after its text and pictures (a "multipart/mixed" around them).
// Its bytes are encoded once, when the part is made: every copy of the message, every
// connection and every transfer share that text.
#include <QByteArray>
#include <QString>

class PieceJointe {
public:
    // `nom`: the file's name without its folder, as the recipient will see it.
    PieceJointe(QString nom, const QByteArray& octets);

    const QString& Nom() const { return nom_; }
    // From the bytes first; the name only refines it (a ".docx" is a zip to the bytes alone).
    const QString& TypeContenu() const { return typeContenu_; }
    // The file's bytes as read: what a resume's copy keeps.
    const QByteArray& Octets() const { return octets_; }
    // The part's header lines, each ended by CR LF, and the empty line that ends them.
    const QByteArray& Entetes() const { return entetes_; }
    // Base64, lines of 76 characters each ended by CR LF.
    const QByteArray& CorpsCode() const { return code_; }

private:
    QString nom_;
    QString typeContenu_;
    QByteArray octets_;
    QByteArray entetes_;
    QByteArray code_;
};

// The name in plain ASCII, for readers that know no RFC 2231: accents dropped, any other
// character beyond ASCII, a control, a quote or a backslash turned into "_".
QString NomAscii(const QString& nom);
