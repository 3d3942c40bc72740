// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The nine windows as a screen reader reads them: every control, picture and hot spot has a French
// name, the narration and information bars are read by their text and announced when it changes,
// and the keyboard goes through each window's controls in reading order.
#include "pairing/ucompl.h"
#include "shell/Noir.h"
#include "shell/application.h"
#include "lesson/uespace.h"
#include "lesson/umessa.h"
#include "structure/ustruct.h"
#include "toolkit/accessible.h"
#include "toolkit/text.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace {
QList<QObject *> announced;

// The windows by name, for the data tables.
tk::Form *laFenetre(const QString &name)
{
    if (name == QLatin1String("Noir")) return FormNoir;
    if (name == QLatin1String("Espace")) return FormEspace;
    if (name == QLatin1String("Message")) return FormMessage;
    if (name == QLatin1String("Struct")) return FormStruct;
    if (name == QLatin1String("Compl")) return FormCompl;
    if (name == QLatin1String("Trans")) return FormTrans;
    if (name == QLatin1String("Trad")) return FormTrad;
    if (name == QLatin1String("Question")) return FormQuestion;
    return FormCode;
}

void tableDesFenetres(bool avecLaQuestion = true)
{
    QTest::addColumn<QString>("fenetre");
    for (const char *name : {"Noir", "Espace", "Message", "Struct", "Compl", "Trans", "Trad", "Question", "Code"})
        if (avecLaQuestion || QLatin1String(name) != QLatin1String("Question"))
            QTest::newRow(name) << QString::fromLatin1(name);
}

// Controls a pupil acts on or looks at: each needs a name of its own.
bool estUnControle(QWidget *w)
{
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<tk::Image *>(w)
           || qobject_cast<tk::HotSpot *>(w) || qobject_cast<tk::Surface *>(w);
}

QString nomDe(QObject *o)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Name) : QString();
}
} // namespace

class TestAccessibilite : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fenetres = std::make_unique<Fenetres>(QSize(1024, 768));
        tk::setAnnouncementListener([](QObject *o) { announced << o; });
    }
    void cleanupTestCase()
    {
        tk::setAnnouncementListener({});
        m_fenetres.reset();
    }

    void chaqueControleEstNomme_data() { tableDesFenetres(); }
    void chaqueControleEstNomme()
    {
        QFETCH(QString, fenetre);
        tk::Form *f = laFenetre(fenetre);
        QVERIFY(!nomDe(f).trimmed().isEmpty());
        QStringList sansNom;
        int controles = 0;
        for (QWidget *w : f->findChildren<QWidget *>()) {
            if (!estUnControle(w) || w->objectName().startsWith(QLatin1String("qt_")))
                continue; // Qt's own parts (the menu bar's overflow button) name themselves
            ++controles;
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            QVERIFY(a);
            const QString name = a->text(QAccessible::Name).remove(QLatin1Char('&')).trimmed();
            if (name.isEmpty())
                sansNom << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName()
                               + QStringLiteral(" at (%1, %2)").arg(w->x()).arg(w->y());
        }
        QVERIFY(controles > 0 || f == FormEspace); // the pause bar holds only its text
        QVERIFY2(sansNom.isEmpty(), qPrintable(sansNom.join(QStringLiteral("; "))));
    }

    void lesImagesSontDesImagesEtLesZonesDesBoutons()
    {
        QCOMPARE(QAccessible::queryAccessibleInterface(FormStruct->Image2)->role(), QAccessible::Graphic);
        QAccessibleInterface *zone = QAccessible::queryAccessibleInterface(FormStruct->Shape1);
        QCOMPARE(zone->role(), QAccessible::Button);
        QCOMPARE(zone->text(QAccessible::Name), tk::fr("Étudier la structure d'un nucléotide"));
        QVERIFY(!zone->text(QAccessible::Description).isEmpty());
        QCOMPARE(QAccessible::queryAccessibleInterface(FormCompl->IB)->text(QAccessible::Name),
                 tk::fr("Base à placer"));
        // The names table is read row by row: the nucleosides of DNA are the deoxy ones.
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(FormStruct->Image4);
        QCOMPARE(table->text(QAccessible::Name), tk::fr("Tableau des noms des bases"));
        QCOMPARE(table->text(QAccessible::Description),
                 tk::fr("Base et nucléoside de l'ADN, lettre par lettre\u00a0: A, adénine et désoxyadénosine\u00a0; "
                        "T, thymine et désoxythymidine\u00a0; C, cytosine et désoxycytidine\u00a0; "
                        "G, guanine et désoxyguanosine"));
        // A glyph-only button is named after what it does.
        QCOMPARE(nomDe(FormTrad->ButVer), tk::fr("Verrouiller le mode"));
        // Speed buttons are read by their captions, without the access-key mark.
        QCOMPARE(nomDe(FormTrans->SpeedButton2), tk::fr("Nouvelle séquence"));
    }

    void lesBarresSontLuesParLeurTexteEtAnnoncees_data()
    {
        QTest::addColumn<QString>("fenetre");
        QTest::newRow("transcription") << QStringLiteral("Trans");
        QTest::newRow("traduction") << QStringLiteral("Trad");
    }
    void lesBarresSontLuesParLeurTexteEtAnnoncees()
    {
        QFETCH(QString, fenetre);
        tk::Panel *info = fenetre == QLatin1String("Trans") ? FormTrans->PanelInfo : FormTrad->PanelInfo;
        tk::Label *comment = fenetre == QLatin1String("Trans") ? FormTrans->LabelComment : FormTrad->LabelComment;
        announced.clear();
        info->setCaption(tk::fr("Séquence incorrecte"));
        comment->setCaption(tk::fr("L'ARN polymérase se fixe sur l'ADN."));
        QCOMPARE(announced.count(info), 1);
        QCOMPARE(announced.count(comment), 1);
        QCOMPARE(nomDe(info), tk::fr("Séquence incorrecte"));
        QCOMPARE(nomDe(comment), tk::fr("L'ARN polymérase se fixe sur l'ADN."));
        QCOMPARE(QAccessible::queryAccessibleInterface(info)->text(QAccessible::Description),
                 tk::fr("Barre d'information"));
        QCOMPARE(QAccessible::queryAccessibleInterface(comment)->text(QAccessible::Description),
                 tk::fr("Commentaire du déroulement"));
    }

    void laTranscriptionAnnonceSonRefus()
    {
        // A refused entry, typed as a pupil would: the information bar says why, and it is announced.
        testing_showTrans();
        announced.clear();
        FormTrans->EditSeq->setFocus();
        QTest::keyClicks(FormTrans->EditSeq, QStringLiteral("XYZ"));
        QTest::keyClick(FormTrans->EditSeq, Qt::Key_Return);
        QTRY_VERIFY(announced.contains(FormTrans->PanelInfo) || announced.contains(FormTrans->LabelComment));
        FormTrans->close();
    }

    // The quiz keeps the tab order of its design (OK, Annuler, the answer box, the chart button),
    // which its own tests pin down; the focus starts in the answer box.
    void laTouchesTabSuitLOrdreDeLecture_data() { tableDesFenetres(false); }
    void laTouchesTabSuitLOrdreDeLecture()
    {
        QFETCH(QString, fenetre);
        tk::Form *f = laFenetre(fenetre);
        QList<QWidget *> ordre;
        for (QWidget *w = f->nextInFocusChain(); w && w != f; w = w->nextInFocusChain())
            if (f->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()
                && w->isVisibleTo(f))
                ordre << w;
        for (int i = 1; i < ordre.size(); ++i) {
            const QPoint a = ordre[i - 1]->mapTo(f, QPoint());
            const QPoint b = ordre[i]->mapTo(f, QPoint());
            // Reading order: a line below, or further right on the same line (same top within 8 px).
            const bool memeLigne = std::abs(a.y() - b.y()) <= 8;
            QVERIFY2(memeLigne ? b.x() > a.x() : b.y() > a.y(),
                     qPrintable(QStringLiteral("%1 at (%2, %3) comes before %4 at (%5, %6)")
                                    .arg(nomDe(ordre[i - 1]))
                                    .arg(a.x())
                                    .arg(a.y())
                                    .arg(nomDe(ordre[i]))
                                    .arg(b.x())
                                    .arg(b.y())));
        }
    }

private:
    void testing_showTrans()
    {
        FormTrans->show();
        QVERIFY(QTest::qWaitForWindowExposed(FormTrans));
    }
    std::unique_ptr<Fenetres> m_fenetres;
};

QTEST_MAIN(TestAccessibilite)
#include "tst_accessibilite.moc"
