/*
 * Reads templates holding {{…}} fields once into per-line pieces, then fills them for each list
 * item. The constructor splits each line into literal text and item fields, writes the unsubscribe
 * value straight into the literal text, and keeps lines with no item field whole. Remplir then
 * joins the pieces with the item's values, escaped for the page. VerifierChamps reuses the
 * constructor only for the errors it raises.
 */
#include "mail/ModeleChamps.h"

#include "commun/Erreur.h"
#include "mail/LectureAdresses.h"

namespace {

const QLatin1String kOuvrant("{{");
const QLatin1String kFermant("}}");

// Qt's escaping, and the apostrophe too: a value may stand in an attribute between ' '.
QString EchapperHtml(const QString& texte) {
    // toHtmlEscaped does not turn the apostrophe into an entity, so it is added here: O'Brien
    // becomes O&#39;Brien.
    return texte.toHtmlEscaped().replace(u'\'', QLatin1String("&#39;"));
}

QString PremierMot(const QString& nom) {
    // "Martin, Hélène": the first name comes after the comma.
    const qsizetype virgule = nom.indexOf(u',');
    const QString partie = virgule >= 0 ? nom.mid(virgule + 1) : nom;
    // For "Martin, Hélène Marie" the part after the comma, once simplified, gives "Hélène"; an
    // empty name gives an empty first name, which Remplir replaces by the fallback.
    return partie.simplified().section(u' ', 0, 0);
}

QString Lieu(LieuChamps lieu) {
    return lieu == LieuChamps::Sujet ? QStringLiteral("le sujet") : QStringLiteral("la page");
}

// The unsubscribe address as the page shows it: a link whose text is the address without its
// "mailto:".
QString LienDesinscription(const QString& adresse) {
    QString texte = adresse;
    if (texte.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        texte = texte.mid(7).section(u'?', 0, 0);
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(EchapperHtml(adresse), EchapperHtml(texte));
}

} // namespace

ValeursChamps ValeursAdresse(const AdresseCourriel& adresse) {
    // The name is simplified once and serves both {{prenom}} and {{nom}}; the address is kept as
    // it is.
    const QString nom = adresse.Nom.simplified();
    return {PremierMot(nom), nom, adresse.Adresse};
}

ValeursChamps ValeursElement(const QString& element) {
    return ValeursAdresse(LireAdresse(element));
}

bool ContientChamps(const QStringList& lignes) {
    for (const QString& l : lignes)
        if (l.contains(kOuvrant))
            return true;
    return false;
}

ModeleChamps::ModeleChamps(const QStringList& lignes, LieuChamps lieu,
                           const QString& desinscription)
    : lieu_(lieu) {
    lignes_.reserve(lignes.size());
    for (const QString& source : lignes) {
        Ligne ligne;
        qsizetype debut = 0;
        QString texte;
        bool personnelle = false;
        // Each pass looks for the next "{{" from debut, the end of the last field; text between
        // fields gathers in texte until an item field closes a piece.
        for (qsizetype ouvrant; (ouvrant = source.indexOf(kOuvrant, debut)) >= 0;) {
            // Any "{{" found, even one that is only {{desinscription}}, marks the template as
            // having fields, so its lines go through Remplir.
            sansChamps_ = false;
            const qsizetype fermant = source.indexOf(kFermant, ouvrant + 2);
            if (fermant < 0) {
                // The error quotes at most 40 characters from the opening braces, followed by an
                // ellipsis when the line goes on beyond them.
                QString debutChamp = source.mid(ouvrant, 40);
                if (debutChamp.size() < source.size() - ouvrant)
                    debutChamp += QChar(0x2026);
                throw Erreur(QStringLiteral("Champ non fermé dans %1 : %2 (il manque « }} »)")
                                 .arg(Lieu(lieu), debutChamp));
            }
            const QString interieur = source.mid(ouvrant + 2, fermant - ouvrant - 2);
            const qsizetype barre = interieur.indexOf(u'|');
            // With no bar, left(-1) keeps the whole inside. Only the name is trimmed and
            // lower-cased; the fallback keeps its blanks as written.
            const QString nom = interieur.left(barre).trimmed().toLower();
            const bool avecSecours = barre >= 0;
            const QString secours = avecSecours ? interieur.mid(barre + 1) : QString();
            texte += QStringView(source).sliced(debut, ouvrant - debut);
            debut = fermant + 2;
            Champ champ = Champ::Aucun;
            if (nom == QLatin1String("prenom"))
                champ = Champ::Prenom;
            else if (nom == QLatin1String("nom"))
                champ = Champ::Nom;
            else if (nom == QLatin1String("adresse"))
                champ = Champ::Adresse;
            else if (nom == QLatin1String("desinscription")) {
                // The same for every item: written once, here.
                if (!desinscription.isEmpty())
                    texte += lieu == LieuChamps::Page ? LienDesinscription(desinscription)
                                                      : desinscription;
                else if (avecSecours)
                    texte += secours;
                else
                    throw Erreur(QStringLiteral("Champ {{desinscription}} dans %1 sans adresse de "
                                                "désinscription : réglez-la dans les paramètres "
                                                "ou donnez un texte de secours.")
                                     .arg(Lieu(lieu)));
                // The value has joined the literal text, so no piece is closed, and the line stays
                // whole if no item field follows.
                continue;
            } else
                throw Erreur(QStringLiteral("Champ inconnu dans %1 : {{%2}} (les champs sont "
                                            "{{prenom}}, {{nom}}, {{adresse}} et "
                                            "{{desinscription}})")
                                 .arg(Lieu(lieu), interieur));
            personnelle = true;
            // texte was moved into the piece, so it is cleared before it gathers the next literal
            // text.
            ligne.morceaux.push_back({std::move(texte), champ, secours});
            texte.clear();
        }
        // "Bonjour {{prenom|à vous}} !" gives the pieces ("Bonjour ", Prenom, "à vous") and (" !",
        // Aucun, ""); a line without item fields keeps its text, with any unsubscribe value
        // already in it.
        if (personnelle) {
            texte += QStringView(source).sliced(debut);
            ligne.morceaux.push_back({std::move(texte), Champ::Aucun, {}});
        } else {
            ligne.entiere = debut == 0 ? source : texte + source.mid(debut);
        }
        lignes_.push_back(std::move(ligne));
    }
}

QStringList ModeleChamps::Remplir(const ValeursChamps& valeurs) const {
    const bool html = lieu_ == LieuChamps::Page;
    // Values are escaped once per call, and only for the page; the fallbacks are written as the
    // template holds them.
    const QString prenom = html ? EchapperHtml(valeurs.prenom) : valeurs.prenom;
    const QString nom = html ? EchapperHtml(valeurs.nom) : valeurs.nom;
    const QString adresse = html ? EchapperHtml(valeurs.adresse) : valeurs.adresse;
    QStringList resultat;
    resultat.reserve(static_cast<qsizetype>(lignes_.size()));
    for (const Ligne& ligne : lignes_) {
        if (ligne.morceaux.empty()) {
            resultat.append(ligne.entiere);
            continue;
        }
        QString l;
        qsizetype taille = 0;
        for (const Morceau& m : ligne.morceaux)
            taille += m.texte.size() + m.secours.size() + 32;
        l.reserve(taille);
        for (const Morceau& m : ligne.morceaux) {
            l += m.texte;
            const QString* valeur = nullptr;
            switch (m.champ) {
            case Champ::Aucun:
                // The closing piece has no field, so nothing follows its text.
                continue;
            case Champ::Prenom:
                valeur = &prenom;
                break;
            case Champ::Nom:
                valeur = &nom;
                break;
            case Champ::Adresse:
                valeur = &adresse;
                break;
            }
            // An empty value writes the fallback, which is itself empty when the field had none.
            l += valeur->isEmpty() ? m.secours : *valeur;
        }
        resultat.append(std::move(l));
    }
    return resultat;
}

QString VerifierChamps(const QStringList& lignes, LieuChamps lieu, const QString& desinscription) {
    try {
        // The template is built only to raise its first error and is then dropped.
        ModeleChamps modele(lignes, lieu, desinscription);
    } catch (const Erreur& e) {
        return e.Message();
    }
    return {};
}
