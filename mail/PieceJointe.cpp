#include "mail/PieceJointe.h"

#include "mail/Base64Lignes.h"

#include <QMimeDatabase>

namespace {
// The percent-encoded name is cut into RFC 2231 sections of about this many characters, so that
// each header line stays within the 78 columns readers expect.
constexpr qsizetype longueurSection = 60;

QString TypeDe(const QString& nom, const QByteArray& octets) {
    const QMimeDatabase base;
    const QMimeType contenu = base.mimeTypeForData(octets);
    const QMimeType parNom = base.mimeTypeForFile(nom, QMimeDatabase::MatchExtension);
    // The name may only say more than the bytes do (a text that is CSV, a zip that is a
    // document), never contradict them: a PDF named ".txt" stays a PDF.
    if (parNom.isValid() && !parNom.isDefault() && parNom.inherits(contenu.name()))
        return parNom.name();
    return contenu.name();
}

// ` filename*0*=utf-8''...;` and so on (RFC 2231): sections cut between characters, never
// inside one's bytes, which readers (Python's among them) decode section by section.
QByteArray NomEtendu(const QString& nom) {
    QList<QByteArray> sections{QByteArray()};
    for (const uint point : nom.toUcs4()) {
        const char32_t c = point;
        const QByteArray code = QString::fromUcs4(&c, 1).toUtf8().toPercentEncoding();
        if (sections.last().size() + code.size() > longueurSection)
            sections << QByteArray();
        sections.last() += code;
    }
    if (sections.size() == 1)
        return " filename*=utf-8''" + sections.first();
    QByteArray texte;
    for (qsizetype s = 0; s < sections.size(); ++s)
        texte += (s ? ";\r\n filename*" : " filename*") + QByteArray::number(s) +
                 "*=" + (s ? QByteArray() : "utf-8''") + sections[s];
    return texte;
}
} // namespace

QString NomAscii(const QString& nom) {
    QString ascii;
    for (QChar c : nom.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const bool simple = c.unicode() >= 32 && c.unicode() < 127 && c != u'"' && c != u'\\';
        ascii += simple ? c : QChar(u'_');
    }
    return ascii;
}

PieceJointe::PieceJointe(QString nom, const QByteArray& octets)
    : nom_(std::move(nom)), typeContenu_(TypeDe(nom_, octets)), octets_(octets),
      code_(CoderBase64Lignes(octets)) {
    const QByteArray ascii = NomAscii(nom_).toLatin1();
    // A name beyond ASCII goes only as RFC 2231 says in the disposition: a plain "filename"
    // beside it makes readers (Python's among them) take one and flag the other. The plain
    // ASCII name stays in the type's "name", which older readers look at.
    entetes_ =
        "Content-Type: " + typeContenu_.toLatin1() + ";\r\n name=\"" + ascii +
        "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment;\r\n" +
        (ascii == nom_.toLatin1() && nom_.size() <= longueurSection ? " filename=\"" + ascii + '"'
                                                                    : NomEtendu(nom_)) +
        "\r\n\r\n";
}
