// ClientSMTP: a message's end held back for the next message's commands, and its reply read
// after them, as its own.
#include "mail/ClientSMTP.h"
#include "mail/ErreursTransport.h"

// The flag is cleared first so that nothing called from here reads the held end again. The step is
// saved and restored so that the current command keeps its own step. A failure is stored in
// issue_, not raised.
void ClientSMTP::LireFinEnAttente() {
    if (!finEnAttente_)
        return;
    finEnAttente_ = false;
    const EtapeSMTP etape = etape_;
    IssueMessage issue;
    issue.Identifiant = identifiantEnAttente_;
    try {
        // Judged as grouped but not the write's last reply, since the next commands' replies
        // follow it.
        LireReponseDe({QStringLiteral("."), {250}}, true, false);
        issue.Reponse = derniereReponse_;
    } catch (const ErreurReponseSMTP&) {
        issue.Erreur = std::current_exception();
        issue.Reponse = derniereReponse_;
    } catch (...) {
        issue.Erreur = std::current_exception();
    }
    issue_ = issue;
    etape_ = etape;
}

void ClientSMTP::PerdreFinEnAttente() {
    if (!finEnAttente_)
        return;
    finEnAttente_ = false;
    // The end may have left, so the outcome is unknown and the held message gets a
    // closed-connection error.
    issue_.emplace();
    issue_->Erreur = std::make_exception_ptr(ErreurConnexionFermee());
    issue_->Identifiant = identifiantEnAttente_;
}

QString ClientSMTP::TerminerEnAttente() {
    if (!finEnAttente_)
        return {};
    try {
        canal_.EnvoyerDifferes();
        LireFinEnAttente();
    } catch (...) {
        // Any failure, including the send itself, becomes the held message's error, and the
        // channel closes without QUIT.
        finEnAttente_ = false;
        issue_.emplace();
        issue_->Erreur = std::current_exception();
        issue_->Identifiant = identifiantEnAttente_;
        Deconnecter(false);
    }
    const IssueMessage issue = *std::exchange(issue_, {});
    // Read as this message's own: its end had left.
    {
        std::lock_guard verrou(arret_);
        finDeDonneesPartie_ = true;
    }
    etape_ = EtapeSMTP::FinDonnees;
    // An empty code means no reply was read, so the last reply is kept.
    if (!issue.Reponse.Code.isEmpty())
        derniereReponse_ = issue.Reponse;
    if (!issue.Erreur)
        return issue.Identifiant;
    try {
        std::rethrow_exception(issue.Erreur);
    } catch (const ErreurReponseSMTP&) {
        try {
            // A refused message resets the transaction. The RSET's own failure is ignored so that
            // the refusal is what gets raised.
            EnvoyerCommande(QStringLiteral("RSET"), {});
        } catch (const Erreur&) {
        }
        throw;
    }
}
