// A campaign cut short, then "Envoyer" again: the journal lets it resume without a second copy
// to anyone, whether it was stopped in the window or the program was killed.
#include "reglages/FichierReglages.h"
#include "sending/ui/Campagne.h"
#include "tests/support/HorlogeReglable.h"
#include "tests/support/ServeurSMTPReel.h"
#include "tests/support/SocketLocale.h"
#include "tests/ui/sending/FenetreCampagne.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <csignal>

namespace {

class RepriseCampagne : public FenetreCampagne {
protected:
    // `sujet`: the subject of the stopped campaign; `recu`: as its recipients read it.
    void StopperApresDeuxPuisRenvoyer(bool reprendre,
                                      const QString& sujet = QStringLiteral("Lettre de décembre"),
                                      const QString& recu = QStringLiteral("Lettre de décembre"));
};

const QStringList kAdresses{"a@exemple.fr", "b@exemple.fr", "c@exemple.fr", "d@exemple.fr"};
const QString kReprendre = QStringLiteral("Reprendre l'envoi interrompu ?");

// How many messages the server kept for each recipient.
QMap<QString, int> Livraisons(const ServeurSMTPReel& serveur) {
    QMap<QString, int> n;
    for (int i = 1; i <= serveur.NombreMessages(); ++i)
        for (const QJsonValue& a : serveur.Enveloppe(i)["rcpt_tos"].toArray())
            ++n[a.toString()];
    return n;
}

QMap<QString, int> ChacuneUneFois(const QStringList& adresses) {
    QMap<QString, int> n;
    for (const QString& a : adresses)
        n[a] = 1;
    return n;
}

QStringList Journaux(const RepertoireTemporaire& rep, const QString& dossier = ".") {
    return QDir(rep.Fichier(dossier)).entryList({"*.journal"}, QDir::Files, QDir::Name);
}

// The real program (campagne_scriptee) on a folder, with a temporary folder of its own, as a
// user starts it twice: killed with SIGKILL once the server holds its second message, then
// started again with answers.
class ProgrammeReel {
public:
    explicit ProgrammeReel(const RepertoireTemporaire& tmp)
        : env_(QProcessEnvironment::systemEnvironment()) {
        env_.insert("TMPDIR", tmp.Chemin());
    }

    void TuerApresDeuxMessages(QProcess& p, const QStringList& arguments,
                               const ServeurSMTPReel& serveur) const {
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral(LETTROVA_CAMPAGNE_SCRIPTEE), arguments);
        ASSERT_TRUE(QTest::qWaitFor([&] { return serveur.NombreMessages() >= 2; }, 30000));
        p.kill();
        ASSERT_TRUE(p.waitForFinished(10000));
    }

    // Until it ends: its questions and status line, one per line.
    void Reprendre(QProcess& p, const QStringList& arguments, QStringList& sortie) const {
        p.setProcessEnvironment(env_);
        p.start(QStringLiteral(LETTROVA_CAMPAGNE_SCRIPTEE), arguments);
        ASSERT_TRUE(p.waitForFinished(60000));
        sortie = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QProcessEnvironment env_;
};

// Stopped once the server holds the second message (its reply held back): the program waits
// for that reply, so exactly a@ and b@ are delivered. Then the subject is changed and
// "Envoyer" pressed again.
void RepriseCampagne::StopperApresDeuxPuisRenvoyer(bool reprendre, const QString& sujet,
                                                   const QString& recu) {
    ServeurSMTPReel serveur({.retenue = 0.5});
    Preparer(serveur.Port(), kAdresses);
    // The stop's confirmation, then the resume question.
    boites.reponses = {true, reprendre};
    bool stoppe = false;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (!stoppe && serveur.NombreMessages() == 2) {
            stoppe = true;
            QTest::mouseClick(f->SpeedButStopperEnvois, Qt::LeftButton);
        }
    });
    guet.start(5);
    f->EditSujetMessage->setText(sujet);
    Envoyer();
    guet.stop();
    ASSERT_EQ(Statut(), "Envois Stoppé Par L'Utilisateur.");
    EXPECT_EQ(f->Envoi->text(), "Procedure d'envois interrompue.");
    EXPECT_EQ(Journaux(rep).size(), 1) << "unfinished, it stays beside the lists";
    ASSERT_EQ(Livraisons(serveur), ChacuneUneFois({"a@exemple.fr", "b@exemple.fr"}));
    // The subject was kept when the campaign started, not only when the window closes.
    EXPECT_EQ(FichierReglages(rep.Fichier("Lettrova.ini")).Lire().ValSujet, sujet);

    QTest::mouseClick(f->SpeedButFermerVisuEnvoisMail, Qt::LeftButton);
    f->EditSujetMessage->setText("Autre sujet");
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_EQ(f->Envoi->text(), QString::fromUtf8("Procedure d'envois terminée."));
    ASSERT_EQ(boites.Textes(DialoguesScriptes::Boite::Question).filter(kReprendre).size(), 1);
    EXPECT_EQ(boites.Textes(DialoguesScriptes::Boite::Question).filter(kReprendre).first(),
              kReprendre + " 2 adresses restent à envoyer.")
        << "what is left is said";
    const QMap<QString, int> livraisons = Livraisons(serveur);
    if (reprendre) {
        EXPECT_EQ(livraisons, ChacuneUneFois(kAdresses));
        EXPECT_EQ(f->LabNbEnvois->text(), "2 / 2");
        // The journal's subject is offered back, and the rest of the list gets it.
        EXPECT_EQ(f->EditSujetMessage->text(), sujet);
        for (int n = 3; n <= 4; ++n)
            EXPECT_EQ(serveur.Message(n)["subject"].toString(), recu);
        EXPECT_EQ(Journaux(rep, "journaux").size(), 1);
    } else {
        EXPECT_EQ(livraisons, (QMap<QString, int>{{"a@exemple.fr", 2},
                                                  {"b@exemple.fr", 2},
                                                  {"c@exemple.fr", 1},
                                                  {"d@exemple.fr", 1}}));
        EXPECT_EQ(serveur.Message(6)["subject"].toString(), "Autre sujet");
        EXPECT_EQ(Journaux(rep, "journaux").size(), 2) << "the declined one, and the new one";
    }
    // Ended, each went to the folder of ended journals: none is left beside the lists.
    EXPECT_EQ(Journaux(rep), QStringList());
    // Whatever was answered, the next campaign of this page and list starts afresh.
    QTest::mouseClick(f->SpeedButFermerVisuEnvoisMail, Qt::LeftButton);
    const qsizetype questions = boites.Textes(DialoguesScriptes::Boite::Question).size();
    Envoyer();
    EXPECT_EQ(boites.Textes(DialoguesScriptes::Boite::Question).size(), questions);
}

TEST_F(RepriseCampagne, StoppeeApresDeuxSurQuatreOuiNEnvoieQueLesDeuxAutres) {
    StopperApresDeuxPuisRenvoyer(true);
}

TEST_F(RepriseCampagne, StoppeeApresDeuxSurQuatreNonRenvoieATous) {
    StopperApresDeuxPuisRenvoyer(false);
}

// The journal's subject holds a field and the subject typed since holds none: the rest of the
// list gets the journal's subject filled, never its field as written.
TEST_F(RepriseCampagne, LeSujetReprisAvecSesChampsRemplis) {
    StopperApresDeuxPuisRenvoyer(true, "Lettre de décembre, {{prenom|chers amis}}",
                                 "Lettre de décembre, chers amis");
}

// The real program killed with SIGKILL while the server holds the reply to a message, then
// started again: it offers the resume, names the message of unknown fate, and, told not to
// send that one again, delivers the rest: every address once, as the server counts.
TEST(RepriseApresArretBrutal, ToutesLesAdressesLivreesUneSeuleFois) {
    RepertoireTemporaire tmp, rep;
    ServeurSMTPReel serveur({.retenue = 0.5});
    const QStringList adresses = kAdresses + QStringList{"e@exemple.fr"};
    EcrireFichiersCampagne(rep, serveur.Port(), adresses);
    const ProgrammeReel programme(tmp);

    QProcess premier;
    ASSERT_NO_FATAL_FAILURE(programme.TuerApresDeuxMessages(premier, {rep.Chemin()}, serveur));
    ASSERT_EQ(premier.exitStatus(), QProcess::CrashExit);
    const int avant = serveur.NombreMessages();
    ASSERT_LT(avant, 5);

    QProcess second;
    QStringList sortie;
    ASSERT_NO_FATAL_FAILURE(programme.Reprendre(second, {rep.Chemin(), "oui", "non"}, sortie));
    ASSERT_FALSE(sortie.isEmpty()) << second.readAllStandardError().constData();
    EXPECT_TRUE(sortie.first().startsWith(kReprendre)) << sortie.first().toStdString();
    EXPECT_EQ(sortie.last(), "Envois Terminé.");
    // The kill came while the server held a reply: that message's fate was unknown.
    EXPECT_EQ(sortie.size(), 3);
    if (sortie.size() == 3) {
        EXPECT_EQ(sortie[1], "1 adresse a peut-être reçu le message (connexion perdue après "
                             "l'envoi). La renvoyer ?");
    }
    EXPECT_EQ(Livraisons(serveur), ChacuneUneFois(adresses));
}

// The same kill with a file joined: the resume sends the copy its journal kept, although the
// user has deleted the original since; every message carries it, whole.
TEST(RepriseApresArretBrutal, LaPieceJointeGardeeParLeJournal) {
    RepertoireTemporaire tmp, rep;
    ServeurSMTPReel serveur({.retenue = 0.5});
    const QStringList adresses = kAdresses + QStringList{"e@exemple.fr"};
    EcrireFichiersCampagne(rep, serveur.Port(), adresses);
    const QByteArray pdf = "%PDF-1.4\n" + QByteArray(200000, 'p') + "\n%%EOF\n";
    rep.Ecrire("ordre du jour.pdf", pdf);
    const ProgrammeReel programme(tmp);

    QProcess premier;
    ASSERT_NO_FATAL_FAILURE(programme.TuerApresDeuxMessages(
        premier, {rep.Chemin(), "+" + rep.Fichier("ordre du jour.pdf")}, serveur));
    ASSERT_TRUE(QFile::remove(rep.Fichier("ordre du jour.pdf")));

    QProcess second;
    QStringList sortie;
    ASSERT_NO_FATAL_FAILURE(programme.Reprendre(second, {rep.Chemin(), "oui", "non"}, sortie));
    ASSERT_FALSE(sortie.isEmpty()) << second.readAllStandardError().constData();
    EXPECT_EQ(sortie.last(), "Envois Terminé.");
    EXPECT_EQ(Livraisons(serveur), ChacuneUneFois(adresses));
    const QString empreinte =
        QString::fromLatin1(QCryptographicHash::hash(pdf, QCryptographicHash::Sha256).toHex());
    for (int n = 1; n <= serveur.NombreMessages(); ++n) {
        const QJsonArray pieces = serveur.Message(n)["pieces"].toArray();
        ASSERT_EQ(pieces.size(), 1) << n;
        EXPECT_EQ(pieces[0].toObject()["nom"].toString(), "ordre du jour.pdf");
        EXPECT_EQ(pieces[0].toObject()["sha256"].toString(), empreinte) << n;
    }
}

// A daily quota reached, then "Stopper" during the pause: nothing is in error, and a new
// "Envoyer" the same day resumes into the same pause; the next day the rest of the list goes,
// nothing twice.
TEST_F(RepriseCampagne, QuotaAtteintStoppeePuisRepriseLeLendemain) {
    ServeurSMTPReel serveur({.quota = 2});
    Preparer(serveur.Port(), kAdresses);
    HorlogeReglable horloge;
    f->campagne->DefinirHorloge(horloge);
    // The stop's confirmation, then the resume question.
    boites.reponses = {true, true};
    QString premiere, seconde;
    bool relance = false;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (!Statut().startsWith("Quota atteint"))
            return;
        if (premiere.isEmpty()) {
            premiere = Statut();
            QTest::mouseClick(f->SpeedButStopperEnvois, Qt::LeftButton);
        } else if (relance && seconde.isEmpty()) {
            seconde = Statut();
            serveur.RemettreQuota();
            horloge.Avancer(std::chrono::hours(22));
        }
    });
    guet.start(5);
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Stoppé Par L'Utilisateur.");
    EXPECT_EQ(Erreurs(), QStringList());
    EXPECT_EQ(Livraisons(serveur), ChacuneUneFois({"a@exemple.fr", "b@exemple.fr"}));

    // Two hours later: the pause kept by the journal still ends at the same time.
    horloge.Avancer(std::chrono::hours(2));
    QTest::mouseClick(f->SpeedButFermerVisuEnvoisMail, Qt::LeftButton);
    // The pause of the campaign resumed, not the one of the campaign that was stopping.
    relance = true;
    Envoyer();
    guet.stop();
    const QStringList questions =
        boites.Textes(DialoguesScriptes::Boite::Question).filter(kReprendre);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().startsWith(
        kReprendre + " 2 adresses restent à envoyer, en pause pour le quota du serveur jusqu'au "))
        << questions.first().toStdString();
    EXPECT_EQ(seconde, premiere) << "the pause kept by the journal, not a new day from now";
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_EQ(Erreurs(), QStringList());
    EXPECT_EQ(Livraisons(serveur), ChacuneUneFois(kAdresses));
}

// A daily quota reached and the campaign stopped during its pause, then resumed into the
// pause the journal kept: once the provider has reset the quota, "Reprendre maintenant" sends
// the rest at once, each address once, none in error.
TEST_F(RepriseCampagne, QuotaRepriseEtReprendreMaintenant) {
    ServeurSMTPReel serveur({.quota = 2});
    Preparer(serveur.Port(), kAdresses);
    HorlogeReglable horloge;
    f->campagne->DefinirHorloge(horloge);
    // The stop's confirmation, then the resume question.
    boites.reponses = {true, true};
    bool stoppe = false, relance = false, repris = false;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (!Statut().startsWith("Quota atteint") || !f->SpeedButReprendreMaintenant->isVisible())
            return;
        if (!stoppe) {
            stoppe = true;
            QTest::mouseClick(f->SpeedButStopperEnvois, Qt::LeftButton);
        } else if (relance && !repris) {
            repris = true;
            serveur.RemettreQuota();
            QTest::mouseClick(f->SpeedButReprendreMaintenant, Qt::LeftButton);
        }
    });
    guet.start(5);
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Stoppé Par L'Utilisateur.");
    QTest::mouseClick(f->SpeedButFermerVisuEnvoisMail, Qt::LeftButton);
    // The pause of the campaign resumed, not the one of the campaign that was stopping.
    relance = true;
    Envoyer();
    guet.stop();
    EXPECT_TRUE(repris) << "the resumed campaign was in the pause";
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_FALSE(f->SpeedButReprendreMaintenant->isVisible());
    EXPECT_EQ(Erreurs(), QStringList());
    EXPECT_EQ(Livraisons(serveur), ChacuneUneFois(kAdresses));
}

// The server goes away after the second message and the user stops the campaign while it
// waits for it. "Envoyer" again says since when the server is away; still away, the resumed
// campaign waits for it as the stopped one did (never "Impossible De Joindre…"); back,
// "Reprendre maintenant" sends the rest: each address once, none in error.
TEST_F(RepriseCampagne, ServeurAbsentStoppePuisRepriseQuiLAttendEncore) {
    const quint16 port = PortLibre();
    auto serveur = std::make_unique<ServeurSMTPReel>(ServeurSMTPReel::Options{.port = port});
    EcrireFichiersCampagne(rep, port, kAdresses);
    // One message a minute on the campaign's clock: the server goes away between two.
    rep.Ecrire("Lettrova.ini", rep.Lire("Lettrova.ini") + "MessagesParMinute=1\r\n");
    Ouvrir(true);
    HorlogeReglable horloge;
    f->campagne->DefinirHorloge(horloge);
    // The stop's confirmation, then the resume question.
    boites.reponses = {true, true};
    QMap<QString, int> livres;
    const auto prendreLivres = [&] {
        for (const auto& [a, n] : Livraisons(*serveur).asKeyValueRange())
            livres[a] += n;
    };
    QString compte;
    bool relance = false, revenu = false;
    // Each pause's text as the campaign shows it, once per campaign.
    QStringList absences;
    QString vue;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, [&] {
        if (f->LabNbEnvois->text() != compte) {
            compte = f->LabNbEnvois->text();
            if (compte == "2 / 4" && !relance) {
                prendreLivres();
                serveur.reset();
            }
            if (compte.contains(" / "))
                horloge.Avancer(std::chrono::minutes(1));
        }
        if (!Statut().startsWith("Serveur injoignable") || Statut() == vue)
            return;
        vue = Statut();
        absences << vue;
        if (!relance)
            QTest::mouseClick(f->SpeedButStopperEnvois, Qt::LeftButton);
        else if (!revenu) {
            revenu = true;
            serveur = std::make_unique<ServeurSMTPReel>(ServeurSMTPReel::Options{.port = port});
            QTest::mouseClick(f->SpeedButReprendreMaintenant, Qt::LeftButton);
        }
    });
    guet.start(5);
    Envoyer();
    EXPECT_EQ(Statut(), "Envois Stoppé Par L'Utilisateur.");
    EXPECT_EQ(Erreurs(), QStringList());
    QTest::mouseClick(f->SpeedButFermerVisuEnvoisMail, Qt::LeftButton);
    relance = true;
    vue.clear();
    Envoyer();
    guet.stop();
    const QStringList questions = boites.Textes(DialoguesScriptes::Boite::Question);
    ASSERT_EQ(questions.size(), 2) << questions.join(" | ").toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^Reprendre l'envoi interrompu \? 2 adresses restent à )"
                                   R"(envoyer, le serveur étant injoignable depuis le )"
                                   R"(\d\d/\d\d à \d\d:\d\d\.$)")
                    .match(questions[1])
                    .hasMatch())
        << questions[1].toStdString();
    // The resumed campaign is away from the same moment, its next try where the stopped one
    // had it.
    ASSERT_EQ(absences.size(), 2) << absences.join(" | ").toStdString();
    EXPECT_EQ(absences[1], absences[0]);
    EXPECT_TRUE(revenu) << "the resumed campaign waited for the server";
    EXPECT_EQ(Statut(), "Envois Terminé.");
    EXPECT_EQ(Erreurs(), QStringList());
    prendreLivres();
    EXPECT_EQ(livres, ChacuneUneFois(kAdresses));
}

} // namespace
