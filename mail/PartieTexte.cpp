#include "mail/PartieTexte.h"

#include "mail/QuotedPrintable.h"

const QByteArray& PartieTexte::CorpsCode() const {
    if (calcule_ && source_.isSharedWith(Corps))
        return code_;
    // A line still shared with the body encoded last keeps its code: a body filled for each
    // list item encodes again only the lines its fields changed. Quoted-printable encodes each
    // line on its own, so the codes joined are the whole body's.
    qsizetype taille = 0;
    for (const QString& ligne : Corps)
        taille += ligne.size() + 2;
    QByteArray code;
    code.reserve(taille + taille / 8 + 64);
    std::vector<qsizetype> fins;
    fins.reserve(static_cast<size_t>(Corps.size()));
    QByteArray octets;
    for (qsizetype i = 0; i < Corps.size(); ++i) {
        const QString& ligne = Corps[i];
        if (calcule_ && i < source_.size() && ligne.constData() == source_[i].constData()) {
            const qsizetype debut = i == 0 ? 0 : fins_[static_cast<size_t>(i) - 1];
            code.append(QByteArrayView(code_).sliced(debut, fins_[static_cast<size_t>(i)] - debut));
        } else {
            octets = ligne.toUtf8();
            // A line that holds line breaks travels as the lines they make.
            if (octets.contains('\r'))
                octets.replace("\r\n", "\n").replace('\r', '\n');
            octets += '\n';
            AjouterQuotedPrintable(code, octets);
        }
        fins.push_back(code.size());
    }
    source_ = Corps;
    code_ = std::move(code);
    fins_ = std::move(fins);
    calcule_ = true;
    return code_;
}

void PartieTexte::ReprendreCode(const PartieTexte& autre) {
    if (!autre.calcule_ || !autre.source_.isSharedWith(Corps))
        return;
    source_ = autre.source_;
    code_ = autre.code_;
    fins_ = autre.fins_;
    calcule_ = true;
}
