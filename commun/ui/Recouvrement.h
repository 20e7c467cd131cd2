#pragma once
// A panel shown in front of other controls (a question, a progress, a preview, an import).
// While it shows, the controls it hides leave the focus chain and take no key nor mnemonic,
// the focus goes into it, Return presses the focused button or else its default one, and
// Escape its cancel button. A button given is pressed only while enabled.
#include <QObject>
#include <QPointer>
#include <QVector>
#include <Qt>

class QAbstractButton;
class QWidget;

class Recouvrement : public QObject {
public:
    static void Installer(QWidget* panneau, QAbstractButton* defaut, QAbstractButton* annuler);
    // True while a shown panel hides `w`.
    static bool Couvert(const QWidget* w);

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    Recouvrement(QWidget* panneau, QAbstractButton* defaut, QAbstractButton* annuler);
    void Couvrir();
    void Decouvrir();
    void EntrerFocus();
    bool Touche(QEvent* e);

    struct Cache {
        QPointer<QWidget> controle;
        Qt::FocusPolicy politique;
    };
    QWidget* panneau_;
    QPointer<QAbstractButton> defaut_;
    QPointer<QAbstractButton> annuler_;
    QVector<Cache> caches_;
    // Where the focus was before the panel showed, for when it goes.
    QPointer<QWidget> avant_;
};
