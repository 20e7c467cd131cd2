#pragma once
// The behaviour of the browser preview of the page: the editor's text rendered by a browser
// view over the whole window.
#include "page/ImageJointe.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class Gestionnaires;
class QPlainTextEdit;
class QPushButton;
class QWebEngineView;
class QWidget;
class SchemaApercu;
struct ControlesApercu;
class ListeEnvoi;
struct Reglages;

class ApercuWeb {
public:
    // `apercu` asks for the preview of `editeur`'s text, whose relative addresses start from
    // `dossierPage`.
    // `liste`: the list chosen for sending, whose first item fills the page's fields.
    ApercuWeb(ControlesApercu& c, QPushButton& apercu, const QPlainTextEdit& editeur,
              const QString& dossierPage, const Reglages& reglages, const ListeEnvoi& liste,
              Gestionnaires& gestionnaires);
    // The page as recipients get it: its pictures shown when they travel with it, named
    // beside "Fermer" when they do not; its fields filled for the list's first item, and said
    // so there too.
    void SpeedButApercuMAilClick();
    // Shows `html` in the browser view `vue`, made by the first call when null; `images`
    // answer its "cid:" addresses. Returns at once: the page loads from the event loop.
    void ChargeHtmlApercu(QWidget*& vue, const QString& html, QList<ImageJointe> images = {});
    void SpeedButFermerApercuWebClick();

private:
    // The browser engine costs time and memory: it is made at the first preview only.
    QWidget* CreerNavigateur();
    // The page waiting for the empty one to be shown goes to the view.
    void Publier(QWebEngineView& navigateur);
    // Fills the fields of `texte` for the list's first item: what to say of it beside
    // "Fermer" (the fault of a field that cannot be filled, `texte` then left as it is), or
    // nothing for a page without fields.
    QString RemplirChamps(QString& texte) const;

    ControlesApercu& c_;
    const QPlainTextEdit& editeur_;
    const QString& dossierPage_;
    const Reglages& reglages_;
    const ListeEnvoi& liste_;
    SchemaApercu* schema_ = nullptr;
    struct Publication {
        QByteArray octets;
        QList<ImageJointe> images;
    };
    std::optional<Publication> enAttente_;
};
