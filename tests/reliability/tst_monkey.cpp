// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Random input over the whole program: key presses and releases, pastes of any Unicode text, mouse
// presses, moves, drags and releases, menus, and the pupil's own moves (right and wrong answers),
// sent to whatever window is on top, modal windows included. After every event the windows' rules
// are checked (reliability/invariants.h).
//
// The run is decided by its seed alone: events are sent from posted events (never from timers), the
// gestures whose effect depends on the clock are taken out (tool tips, the menus' hover delay, the
// edit boxes' press-and-hold drag and triple click).
//
// GENOLYS_MONKEY_SEEDS=3,17 GENOLYS_MONKEY_EVENTS=50000 choose the seeds and the events per seed;
// GENOLYS_MONKEY_TRACE=1 prints every event (scripts/monkey.sh sets them).
#include "biology/genetic_code.h"
#include "reliability/invariants.h"
#include "shell/application.h"

#include <QClipboard>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QProxyStyle>
#include <QStyleHints>
#include <QTabBar>
#include <QThread>
#include <QtTest>
#include <deque>
#include <random>

using namespace fiabilite;

namespace {

// Opens sub-menus at once on hover and without the sloppy-close timer, so that a menu does the same
// whatever the time between two events.
class MenusSansDelai : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *ret) const override
    {
        if (hint == SH_Menu_SubMenuPopupDelay)
            return 0;
        if (hint == SH_Menu_SloppySubMenus)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

// Tool tips appear after a delay: they would make the run depend on the clock.
class SansInfoBulles : public QObject {
public:
    bool eventFilter(QObject *, QEvent *e) override { return e->type() == QEvent::ToolTip; }
};

QtMessageHandler gestionnairePrecedent = nullptr;
void filtrerAvertissements(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Presses outside the window on top are wanted.
    if (message.contains(QLatin1String("occurs outside target window")))
        return;
    if (gestionnairePrecedent)
        gestionnairePrecedent(type, context, message);
}

struct Geste {
    enum Sorte { Appui, Relache, Touche, Texte, Coller, Methode, Presse, Lache, Bouge, Fermer } sorte = Touche;
    Qt::Key touche = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    QString texte;
    QPoint point; // in the coordinates of the window on top (or of the main menu: `dessous`)
    Qt::MouseButton bouton = Qt::LeftButton;
    bool dessous = false; // outside the window on top: to the main menu's window under it

    static Geste clavier(Sorte s, Qt::Key k = Qt::Key_unknown, Qt::KeyboardModifiers m = Qt::NoModifier,
                         const QString &t = {})
    {
        Geste g;
        g.sorte = s;
        g.touche = k;
        g.mods = m;
        g.texte = t;
        return g;
    }
    static Geste souris(Sorte s, QPoint p, Qt::MouseButton b)
    {
        Geste g;
        g.sorte = s;
        g.point = p;
        g.bouton = b;
        return g;
    }
};

constexpr int EvenementPas = QEvent::User + 81;

class Singe : public QObject {
public:
    Singe(quint64 graine, int evenements, bool trace) : m_rng(graine), m_max(evenements), m_trace(trace)
    {
        m_hash.addData(QByteArray::number(graine));
    }

    // Runs the seed's events; returns the first broken rule (empty when all held).
    QString courir()
    {
        m_pile.oublier();
        FormNoir->show();
        planifier();
        m_boucle.exec();
        return m_erreur;
    }

    int evenements() const { return m_n; }
    QByteArray empreinte() { return m_hash.result().toHex(); }
    QStringList derniers() const { return {m_derniers.begin(), m_derniers.end()}; }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() != QEvent::Type(EvenementPas))
            return QObject::event(e);
        pas();
        return true;
    }

private:
    std::mt19937_64 m_rng;
    int m_max;
    bool m_trace;
    int m_n = 0;
    QString m_erreur;
    bool m_fin = false;
    QEventLoop m_boucle;
    PileModale m_pile;
    std::vector<int> m_niveaux; // loop level of each event being sent
    std::deque<Geste> m_plan;
    QPointer<QWidget> m_cible; // the window the plan is meant for
    Qt::MouseButtons m_boutons;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> m_touches; // keys held down
    std::deque<QString> m_derniers;
    QString m_sur; // the window the event is sent to
    QCryptographicHash m_hash{QCryptographicHash::Sha1};

    int hasard(int n) { return int(m_rng() % quint64(std::max(1, n))); }
    int entre(int a, int b) { return a + hasard(b - a + 1); }
    bool pile(int pourcent) { return hasard(100) < pourcent; }
    template <class T> const T &choix(std::initializer_list<T> l) { return *(l.begin() + hasard(int(l.size()))); }

    void planifier() { QCoreApplication::postEvent(this, new QEvent(QEvent::Type(EvenementPas))); }

    static QWidget *dessus()
    {
        if (QWidget *p = QApplication::activePopupWidget())
            return p;
        if (QWidget *m = QApplication::activeModalWidget())
            return m;
        return FormNoir && FormNoir->isVisible() ? FormNoir : nullptr;
    }

    void pas()
    {
        if (!m_niveaux.empty() && QThread::currentThread()->loopLevel() <= m_niveaux.back()) {
            // Still inside the sending of the previous event (its processing of pending events): later.
            planifier();
            return;
        }
        QWidget *haut = dessus();
        if (m_fin || m_n >= m_max || !m_erreur.isEmpty()) {
            terminer(haut);
            return;
        }
        if (!haut) {
            // The pupil quit: the program is started again (its windows kept, so every state the
            // windows had can meet the new session).
            m_plan.clear();
            FormNoir->show();
            noter(QStringLiteral("restart"));
            planifier();
            return;
        }
        if (m_plan.empty() || m_cible != haut) {
            m_plan.clear();
            m_cible = haut;
            choisir(haut);
        }
        const Geste g = m_plan.front();
        m_plan.pop_front();
        planifier();
        m_niveaux.push_back(QThread::currentThread()->loopLevel());
        envoyer(haut, g);
        m_niveaux.pop_back();
        ++m_n;
        const QString e = toutes(m_pile);
        etat();
        if (!e.isEmpty() && m_erreur.isEmpty())
            m_erreur = QStringLiteral("event %1: %2").arg(m_n).arg(e);
    }

    // At the end: every modal window is closed, from the top, until the main menu is alone.
    void terminer(QWidget *haut)
    {
        m_fin = true;
        if (m_boutons != Qt::NoButton || !m_touches.empty()) {
            relacherTout(haut);
            planifier();
            return;
        }
        if (!haut || (haut == FormNoir && !QApplication::activeModalWidget())) {
            m_boucle.exit();
            return;
        }
        planifier();
        m_niveaux.push_back(QThread::currentThread()->loopLevel());
        if (auto *menu = qobject_cast<QMenu *>(haut))
            menu->close();
        else if (auto *dialogue = qobject_cast<QDialog *>(haut))
            dialogue->reject();
        else
            haut->close();
        m_niveaux.pop_back();
    }

    void relacherTout(QWidget *haut)
    {
        QWindow *w = haut ? haut->windowHandle() : nullptr;
        for (auto b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (m_boutons & b) {
                m_boutons &= ~b;
                if (w)
                    QTest::mouseRelease(w, b, {}, QPoint(1, 1));
            }
        auto touches = m_touches;
        m_touches.clear();
        for (auto [t, m] : touches)
            cle(QTest::Release, haut, w, t, QString(), m);
    }

    void noter(const QString &s)
    {
        if (m_trace)
            std::fprintf(stderr, "monkey %d, %s: %s\n", m_n, qPrintable(m_sur), qPrintable(s));
        m_derniers.push_back(QStringLiteral("%1, %2: %3").arg(m_n).arg(m_sur, s));
        if (m_derniers.size() > 25)
            m_derniers.pop_front();
        m_hash.addData(s.toUtf8());
    }

    // What the run has reached, folded into its fingerprint.
    void etat()
    {
        QString s = QString::fromLatin1(nom(genre(dessus())));
        s += FormTrans->LabelTermine->caption().left(1) + tk::fromSingleByte(FormTrans->BrinTranscrit.texte())
             + QString::number(FormTrans->BrinsSepares) + tk::fromSingleByte(FormTrad->etat().ARNmTrad.texte())
             + QString::number(FormTrad->etat().NumCodon) + FormTrans->EditSeq->text() + FormTrad->EditSeq->text();
        m_hash.addData(s.toUtf8());
    }

    // ---- Sending one event to the window on top

    // A key to a window. A pop-up menu gets it as a widget: a menu closed by the key loses its native
    // window at once, which QTest's window path would still use afterwards (outside the program).
    static void cle(QTest::KeyAction action, QWidget *haut, QWindow *w, Qt::Key k, const QString &texte,
                    Qt::KeyboardModifiers m)
    {
        if (qobject_cast<QMenu *>(haut))
            QTest::sendKeyEvent(action, haut, k, texte, m);
        else if (w)
            QTest::sendKeyEvent(action, w, k, texte, m);
    }
    static void relacherSurDessus(Qt::Key k, const QString &texte, Qt::KeyboardModifiers m)
    {
        if (QWidget *d = dessus())
            cle(QTest::Release, d, d->windowHandle(), k, texte, m);
    }

    void envoyer(QWidget *haut, const Geste &g)
    {
        QWindow *w = haut->windowHandle();
        if (g.dessous && FormNoir->isVisible() && FormNoir->windowHandle())
            w = FormNoir->windowHandle();
        if (!w)
            return;
        m_sur = QString::fromLatin1(nom(genre(haut)));
        switch (g.sorte) {
        case Geste::Appui:
            noter(QStringLiteral("press %1 %2").arg(QKeySequence(g.touche | g.mods).toString()).arg(g.texte.size()));
            m_touches.emplace_back(g.touche, g.mods);
            cle(QTest::Press, haut, w, g.touche, g.texte, g.mods);
            break;
        case Geste::Relache: {
            noter(QStringLiteral("release %1").arg(QKeySequence(g.touche | g.mods).toString()));
            auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](auto &p) { return p.first == g.touche; });
            if (it != m_touches.end())
                m_touches.erase(it);
            cle(QTest::Release, haut, w, g.touche, g.texte, g.mods);
            break;
        }
        case Geste::Touche:
            noter(QStringLiteral("key %1").arg(QKeySequence(g.touche | g.mods).toString()));
            cle(QTest::Press, haut, w, g.touche, g.texte, g.mods);
            relacherSurDessus(g.touche, g.texte, g.mods);
            break;
        case Geste::Texte:
            noter(QStringLiteral("type %1 chars").arg(g.texte.size()));
            cle(QTest::Press, haut, w, Qt::Key_unknown, g.texte, Qt::NoModifier);
            relacherSurDessus(Qt::Key_unknown, g.texte, Qt::NoModifier);
            break;
        case Geste::Coller:
            noter(QStringLiteral("paste %1 chars").arg(g.texte.size()));
            QGuiApplication::clipboard()->setText(g.texte);
            cle(QTest::Press, haut, w, Qt::Key_V, QString(), Qt::ControlModifier);
            relacherSurDessus(Qt::Key_V, QString(), Qt::ControlModifier);
            break;
        case Geste::Methode: {
            noter(QStringLiteral("compose %1 chars").arg(g.texte.size()));
            if (QWidget *f = QApplication::focusWidget(); f && f->testAttribute(Qt::WA_InputMethodEnabled)) {
                QInputMethodEvent ime;
                ime.setCommitString(g.texte);
                QApplication::sendEvent(f, &ime);
            }
            break;
        }
        case Geste::Presse:
            noter(QStringLiteral("mouse press %1 at %2,%3%4")
                      .arg(int(g.bouton))
                      .arg(g.point.x())
                      .arg(g.point.y())
                      .arg(g.dessous ? QStringLiteral(" below") : QString()));
            m_boutons |= g.bouton;
            // Never two presses close enough in time to make a double click.
            QTest::lastMouseTimestamp += 1000;
            QTest::mousePress(w, g.bouton, {}, g.point);
            break;
        case Geste::Lache:
            noter(QStringLiteral("mouse release %1 at %2,%3").arg(int(g.bouton)).arg(g.point.x()).arg(g.point.y()));
            m_boutons &= ~g.bouton;
            QTest::mouseRelease(w, g.bouton, {}, g.point);
            break;
        case Geste::Bouge:
            noter(QStringLiteral("mouse move to %1,%2").arg(g.point.x()).arg(g.point.y()));
            QTest::mouseMove(w, g.point);
            break;
        case Geste::Fermer:
            // The close button of the title bar, for the windows that have one.
            noter(QStringLiteral("close %1").arg(nom(genre(haut))));
            if (haut->windowFlags() & Qt::WindowCloseButtonHint || qobject_cast<QDialog *>(haut))
                haut->close();
            break;
        }
    }

    // ---- Choosing what the pupil does next

    void touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, QString texte = {})
    {
        if (texte.isEmpty() && m == Qt::NoModifier) {
            if (k >= Qt::Key_A && k <= Qt::Key_Z)
                texte = QChar(pile(70) ? 'A' + (k - Qt::Key_A) : 'a' + (k - Qt::Key_A));
            else if ((k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Space)
                texte = QChar(int(k));
            else if (k == Qt::Key_Return)
                texte = QStringLiteral("\r");
        }
        m_plan.push_back(Geste::clavier(Geste::Touche, k, m, texte));
    }

    void taper(const QString &s)
    {
        for (QChar c : s) {
            const ushort u = c.toUpper().unicode();
            Qt::Key k = Qt::Key_unknown;
            if (u >= 'A' && u <= 'Z')
                k = Qt::Key(Qt::Key_A + (u - 'A'));
            else if (u >= '0' && u <= '9')
                k = Qt::Key(u);
            else if (u == ' ')
                k = Qt::Key_Space;
            m_plan.push_back(Geste::clavier(Geste::Touche, k, Qt::NoModifier, QString(c)));
        }
    }

    void clicEn(QWidget *controle, QPoint local = QPoint(-1, -1), Qt::MouseButton b = Qt::LeftButton)
    {
        if (!controle || !controle->isVisible())
            return;
        if (local.x() < 0)
            local = QPoint(entre(1, std::max(1, controle->width() - 2)), entre(1, std::max(1, controle->height() - 2)));
        const QPoint p = controle->mapTo(controle->window(), local);
        m_plan.push_back(Geste::souris(Geste::Presse, p, b));
        m_plan.push_back(Geste::souris(Geste::Lache, p, b));
    }

    static QString brinAuHasard(std::mt19937_64 &rng, int n, const char *lettres)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QLatin1Char(lettres[rng() % 4]);
        return s;
    }

    // A mistake a pupil makes: a letter changed, one too many or too few, a space, lower case.
    QString fauter(QString s)
    {
        if (s.isEmpty())
            return s;
        switch (hasard(5)) {
        case 0: s[hasard(int(s.size()))] = QLatin1Char("ACGTU"[hasard(5)]); break;
        case 1: s.append(QLatin1Char("ACGTU"[hasard(5)])); break;
        case 2: s.chop(1); break;
        case 3: s.insert(hasard(int(s.size())), QLatin1Char(' ')); break;
        default: s = s.toLower(); break;
        }
        return s;
    }

    // Random Unicode: every plane, combining marks, right-to-left text, controls, NUL, lone halves of
    // surrogate pairs, and letters that grow when put in capitals.
    QString unicode(int n)
    {
        QString s;
        s.reserve(n + 2);
        while (s.size() < n) {
            switch (hasard(12)) {
            case 0: s += QLatin1Char("ACGTUacgtu "[hasard(11)]); break;
            case 1: s += QChar(entre(0x20, 0x7e)); break;
            case 2: s += QChar(entre(0xa0, 0xff)); break;
            case 3: s += QChar(entre(0x300, 0x36f)); break; // combining marks
            case 4: s += QChar(entre(0x5d0, 0x5ea)); break; // Hebrew
            case 5: s += QChar(entre(0x627, 0x64a)); break; // Arabic
            case 6: s += QChar(choix({0x202e, 0x202d, 0x200f, 0x200e, 0x2067, 0xfeff, 0xfffe, 0xffff})); break;
            case 7: s += QChar(entre(0, 0x1f)); break; // controls, NUL included
            case 8: s += QChar(choix({0xdf, 0xfb03, 0x149, 0x1f0, 0x390, 0xff, 0x131, 0x130})); break; // ß, ﬃ, ŉ...
            case 9: s += QChar(ushort(entre(0xd800, 0xdfff))); break; // a lone surrogate
            case 10: {
                const char32_t c = char32_t(entre(0x10000, 0x10ffff));
                s += QString::fromUcs4(&c, 1);
                break;
            }
            default: s += QChar(ushort(entre(0x100, 0xd7ff))); break;
            }
        }
        return s;
    }

    int longueurCollage()
    {
        const int r = hasard(100);
        if (r < 60)
            return entre(1, 40);
        if (r < 90)
            return entre(41, 2000);
        return entre(2001, 100000);
    }

    QPoint auHasardDans(QWidget *w) { return QPoint(entre(0, w->width() - 1), entre(0, w->height() - 1)); }

    // A point anywhere on the screen, as the window on top sees it; outside it, the press lands on the
    // main menu below (blocked while a modal window is up).
    Geste pointQuelconque(QWidget *haut, Geste::Sorte sorte, Qt::MouseButton b)
    {
        Geste g;
        g.sorte = sorte;
        g.bouton = b;
        const QPoint global(entre(-40, 1100), entre(-40, 800));
        const QRect cadre = haut->geometry();
        if (cadre.contains(global) || haut == FormNoir || pile(20)) {
            g.point = global - cadre.topLeft();
        } else {
            g.point = global - FormNoir->geometry().topLeft();
            g.dessous = true;
        }
        return g;
    }

    // A control of the window, visible, chosen at random.
    QWidget *controleAuHasard(QWidget *haut)
    {
        QList<QWidget *> liste;
        for (QWidget *c : haut->findChildren<QWidget *>())
            if (c->isVisible() && c->width() > 2 && c->height() > 2 && !c->isWindow())
                liste << c;
        return liste.isEmpty() ? nullptr : liste[hasard(int(liste.size()))];
    }

    void choisir(QWidget *haut)
    {
        // The record's file and print dialogs are left at once: nothing is saved or printed by
        // chance, and no random name is ever given.
        if (genre(haut) == Fenetre::Fichier) {
            touche(Qt::Key_Escape);
            return;
        }
        if (pile(45))
            desordre(haut);
        else
            eleve(haut);
        if (m_plan.empty())
            touche(Qt::Key_Escape);
    }

    // Anything at all.
    void desordre(QWidget *haut)
    {
        static const Qt::Key touches[] = {
            Qt::Key_A,      Qt::Key_C,     Qt::Key_G,    Qt::Key_T,     Qt::Key_U,      Qt::Key_I,      Qt::Key_E,
            Qt::Key_R,      Qt::Key_N,     Qt::Key_M,    Qt::Key_Q,     Qt::Key_X,      Qt::Key_1,      Qt::Key_2,
            Qt::Key_3,      Qt::Key_4,     Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape, Qt::Key_F1,
            Qt::Key_F5,     Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
            Qt::Key_Home,   Qt::Key_End,   Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_F10, Qt::Key_Menu,  Qt::Key_F4,
        };
        const Qt::Key k = touches[hasard(int(std::size(touches)))];
        const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::NoModifier, Qt::NoModifier, Qt::ControlModifier,
                                               Qt::AltModifier, Qt::ShiftModifier};
        const Qt::KeyboardModifiers m = mods[hasard(6)];
        switch (hasard(13)) {
        case 0:
        case 1:
            touche(k, m);
            break;
        case 2: // a key pressed now, released later (or never, until another window takes over)
            m_plan.push_back(Geste::clavier(Geste::Appui, k, m, k == Qt::Key_Space ? QStringLiteral(" ") : QString()));
            break;
        case 3:
            m_plan.push_back(Geste::clavier(Geste::Relache, k, m));
            break;
        case 4:
            touche(choix({Qt::Key_N, Qt::Key_M, Qt::Key_V, Qt::Key_C, Qt::Key_X, Qt::Key_Z, Qt::Key_A}),
                   Qt::ControlModifier);
            break;
        case 5: // access keys: digits of the main menu, letters of the menus and buttons
            touche(choix({Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_Q, Qt::Key_F, Qt::Key_D, Qt::Key_O,
                          Qt::Key_C, Qt::Key_A, Qt::Key_S, Qt::Key_N, Qt::Key_M, Qt::Key_I, Qt::Key_E, Qt::Key_T,
                          Qt::Key_R, Qt::Key_P, Qt::Key_X, Qt::Key_V}),
                   Qt::AltModifier);
            break;
        case 6:
            m_plan.push_back(Geste::clavier(Geste::Coller, Qt::Key_unknown, Qt::NoModifier, unicode(longueurCollage())));
            break;
        case 7:
            m_plan.push_back(Geste::clavier(pile(50) ? Geste::Texte : Geste::Methode, Qt::Key_unknown, Qt::NoModifier,
                                            unicode(entre(1, 50))));
            break;
        case 8: { // a press, a few moves, a release: a drag, or a click if it does not move
            const auto b = choix({Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton});
            QWidget *c = pile(60) ? controleAuHasard(haut) : nullptr;
            Geste appui = c ? Geste::souris(Geste::Presse, c->mapTo(haut, auHasardDans(c)), b)
                            : pointQuelconque(haut, Geste::Presse, b);
            m_plan.push_back(appui);
            const int pas = hasard(4);
            for (int i = 0; i < pas; ++i) {
                Geste g = pointQuelconque(haut, Geste::Bouge, b);
                g.dessous = appui.dessous;
                m_plan.push_back(g);
            }
            Geste lache = pas ? pointQuelconque(haut, Geste::Lache, b) : appui;
            lache.sorte = Geste::Lache;
            lache.dessous = appui.dessous;
            m_plan.push_back(lache);
            break;
        }
        case 9:
            m_plan.push_back(pointQuelconque(haut, choix({Geste::Presse, Geste::Lache, Geste::Bouge}),
                                             choix({Qt::LeftButton, Qt::RightButton})));
            break;
        case 10:
            clicEn(controleAuHasard(haut), QPoint(-1, -1), pile(80) ? Qt::LeftButton : Qt::RightButton);
            break;
        case 11:
            menu(haut);
            break;
        default:
            if (pile(15))
                m_plan.push_back(Geste::clavier(Geste::Fermer));
            else
                clicEn(controleAuHasard(haut));
            break;
        }
    }

    // Opens a menu of the window's menu bar, or chooses an item of the open menu.
    void menu(QWidget *haut)
    {
        if (auto *m = qobject_cast<QMenu *>(haut)) {
            QList<QAction *> items;
            for (QAction *a : m->actions())
                if (a->isVisible())
                    items << a;
            if (items.isEmpty() || pile(20))
                touche(choix({Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left, Qt::Key_Return, Qt::Key_Escape}));
            else
                clicEn(m, m->actionGeometry(items[hasard(int(items.size()))]).center());
            return;
        }
        auto *form = qobject_cast<tk::Form *>(haut);
        QMenuBar *barre = form ? form->menuBar() : nullptr;
        if (!barre || !barre->isVisible())
            return;
        QList<QAction *> items;
        for (QAction *a : barre->actions())
            if (a->isVisible())
                items << a;
        if (!items.isEmpty())
            clicEn(barre, barre->actionGeometry(items[hasard(int(items.size()))]).center());
    }

    // ---- The pupil's own moves, window by window

    void eleve(QWidget *haut)
    {
        switch (genre(haut)) {
        case Fenetre::Noir: {
            const int module = hasard(100) < 2 ? 5 : entre(1, 4);
            if (module == 5) {
                pile(50) ? touche(Qt::Key_Q, Qt::AltModifier) : clicEn(FormNoir->ButtonQ);
                break;
            }
            QPushButton *b[] = {FormNoir->Button1, FormNoir->Button4, FormNoir->Button2, FormNoir->Button3};
            pile(50) ? touche(Qt::Key(Qt::Key_0 + module), Qt::AltModifier) : clicEn(b[module - 1]);
            break;
        }
        case Fenetre::Espace:
            pile(85) ? touche(Qt::Key_Space) : clicEn(FormEspace->Label1);
            break;
        case Fenetre::Message:
            pile(40) ? touche(Qt::Key_Return) : pile(50) ? touche(Qt::Key_Escape) : clicEn(FormMessage->BitBtn1);
            break;
        case Fenetre::Remarque: {
            auto *boite = qobject_cast<QMessageBox *>(haut);
            pile(30) ? touche(choix({Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space}))
                     : clicEn(boite->buttons().value(0));
            break;
        }
        case Fenetre::Code:
            pile(40) ? touche(Qt::Key_Escape) : clicEn(FormCode->Button1);
            break;
        case Fenetre::Struct:
            if (pile(30))
                touche(Qt::Key_Escape);
            else if (pile(50))
                clicEn(FormStruct->Tab->tabBar(), FormStruct->Tab->tabBar()->tabRect(hasard(3)).center());
            else
                clicEn(pile(50) ? static_cast<QWidget *>(FormStruct->Shape1) : FormStruct->Shape2);
            break;
        case Fenetre::Question: {
            const QString codon = FormQuestion->LabelCodon->caption().right(3);
            QString reponse = genolys::ReponseAttendue(tk::toSingleByte(codon).c_str()).trimmed();
            if (pile(30))
                reponse = choix({QStringLiteral("LYS"), QStringLiteral("ns"), QStringLiteral("Met"),
                                 QStringLiteral("X"), QStringLiteral("stop")});
            if (pile(15)) {
                clicEn(choix<QWidget *>({FormQuestion->CancelBtn, FormQuestion->BitBtn1}));
                break;
            }
            taper(reponse);
            pile(70) ? touche(Qt::Key_Return) : clicEn(FormQuestion->OKBtn);
            break;
        }
        case Fenetre::Trans: eleveTranscription(); break;
        case Fenetre::Trad: eleveTraduction(); break;
        case Fenetre::Compl: eleveExercice(); break;
        default: desordre(haut); break;
        }
    }

    void confirmer(tk::SpeedButton *bouton)
    {
        pile(80) ? touche(Qt::Key_Return) : clicEn(bouton);
    }

    void eleveTranscription()
    {
        TFormTrans *t = FormTrans;
        if (!t->PanelAbout->isHidden()) {
            pile(70) ? clicEn(t->ButFermerAbout) : touche(choix({Qt::Key_Return, Qt::Key_F5}));
            return;
        }
        const int r = hasard(100);
        if (r < 4) {
            clicEn(t->SpeedButton1); // quit: the main menu takes the mRNA
            return;
        }
        if (r < 8) {
            pile(50) ? touche(Qt::Key_N, Qt::ControlModifier) : clicEn(t->SpeedButton2);
            return;
        }
        if (r < 10) {
            clicEn(t->ButAbout);
            return;
        }
        if (r < 12) {
            touche(Qt::Key_F5);
            return;
        }
        const QChar etape = t->LabelTermine->caption().at(0);
        QString juste;
        if (etape == QLatin1Char('1')) {
            // A template starting with TAC gives an mRNA starting with AUG; any other start, the remark.
            juste = brinAuHasard(m_rng, entre(pile(10) ? 1 : 9, 33), "ACGT");
            if (pile(50))
                juste.replace(0, 3, QStringLiteral("TAC"));
        } else if (etape == QLatin1Char('2')) {
            for (char c : FormTrans->BrinTranscrit.texte())
                juste += QLatin1Char(genolys::Complementaire(c));
        } else if (etape == QLatin1Char('3')) {
            juste = tk::fromSingleByte(FormTrans->BrinCodant.texte()).replace(QLatin1Char('T'), QLatin1Char('U'));
        } else {
            pile(50) ? touche(Qt::Key_Return) : clicEn(t->SpeedButton2);
            return;
        }
        if (pile(25))
            juste = fauter(juste);
        if (!t->EditSeq->text().isEmpty())
            touche(Qt::Key_A, Qt::ControlModifier); // select what is there, to type over it
        taper(juste);
        confirmer(t->ButSaisieTerminee);
    }

    void eleveTraduction()
    {
        TFormTrad *t = FormTrad;
        if (!t->PanelLegende->isHidden() || !t->PanelAbout->isHidden()) {
            clicEn(!t->PanelLegende->isHidden() ? t->ButFermerLegende : t->ButFermerAbout);
            return;
        }
        const int r = hasard(100);
        if (r < 4) {
            clicEn(t->SpeedButton1);
            return;
        }
        if (r < 7) {
            clicEn(choix({t->ButLegende, t->ButAbout, t->ButCode}));
            return;
        }
        if (r < 9) {
            touche(Qt::Key_F1);
            return;
        }
        if (r < 12) {
            clicEn(choix({t->ButX, t->ButXX, t->ButXX, t->ButVer}));
            return;
        }
        if (r < 16) {
            pile(50) ? touche(choix({Qt::Key_N, Qt::Key_M}), Qt::ControlModifier)
                     : clicEn(choix({t->SpeedButton2, t->ButModif}));
            return;
        }
        if (t->EditSeq->isEnabled()) {
            QString arnm = pile(70) ? QStringLiteral("AUG") : QString();
            arnm += brinAuHasard(m_rng, entre(2, 10) * 3 + hasard(3) - (arnm.isEmpty() ? 0 : 3), "ACGU");
            if (pile(20))
                arnm = fauter(arnm);
            touche(Qt::Key_A, Qt::ControlModifier);
            taper(arnm.left(33));
            confirmer(t->ButSaisieTerminee);
            return;
        }
        const std::pair<tk::SpeedButton *, Qt::Key> etapes[] = {
            {t->ButInit, Qt::Key_I}, {t->Butelong, Qt::Key_E}, {t->ButTerm, Qt::Key_T}, {t->ButRelancer, Qt::Key_R}};
        for (auto [bouton, k] : etapes)
            if (bouton->isEnabled()) {
                pile(70) ? touche(k) : clicEn(bouton);
                return;
            }
    }

    void eleveExercice()
    {
        TFormCompl *c = FormCompl;
        if (c->IB->isHidden()) {
            clicEn(choix({c->ButRetry, c->ButRetry, c->ButSchema, c->ButQuit}));
            return;
        }
        if (pile(5)) {
            pile(50) ? touche(Qt::Key_Escape) : clicEn(c->ButQuit);
            return;
        }
        // A drag of the piece: to its slot, near it, or anywhere.
        QWidget *haut = c;
        const QPoint prise(entre(5, c->IB->width() - 5), entre(5, c->IB->height() - 5));
        const QPoint depart = c->IB->mapTo(haut, prise);
        QPoint but = c->Emplacement(ucompl::baseCourante())->pos() - c->IB->pos();
        if (pile(30))
            but += QPoint(entre(-40, 40), entre(-40, 40));
        else if (pile(30))
            but = QPoint(entre(-100, 500), entre(-50, 450));
        m_plan.push_back(Geste::souris(Geste::Presse, depart, Qt::LeftButton));
        const int pas = entre(1, 4);
        for (int i = 1; i <= pas; ++i)
            m_plan.push_back(Geste::souris(Geste::Bouge, depart + but * i / pas, Qt::LeftButton));
        m_plan.push_back(Geste::souris(Geste::Lache, depart + but, Qt::LeftButton));
    }
};

int valeur(const char *nomVariable, int defaut)
{
    bool ok = false;
    const int v = qEnvironmentVariable(nomVariable).toInt(&ok);
    return ok ? v : defaut;
}

} // namespace

class TestMonkey : public QObject {
    Q_OBJECT

    SansInfoBulles sansInfoBulles;

    struct Resultat {
        QString erreur;
        QByteArray empreinte;
        QStringList derniers;
        int evenements;
    };

    Resultat courir(quint64 graine, int evenements)
    {
        auto fenetres = std::make_unique<Fenetres>(QSize(1024, 768));
        Singe singe(graine, evenements, qEnvironmentVariableIntValue("GENOLYS_MONKEY_TRACE") != 0);
        QTest::lastMouseTimestamp = 1000;
        QGuiApplication::clipboard()->clear();
        QString erreur = singe.courir();
        fenetres.reset();
        return {erreur, singe.empreinte(), singe.derniers(), singe.evenements()};
    }

private slots:
    void initTestCase()
    {
        QApplication::setStyle(new MenusSansDelai);
        // Qt's file dialog keeps its own state in the user's configuration when it closes: the
        // test's dialogs keep theirs apart.
        QStandardPaths::setTestModeEnabled(true);
        qApp->installEventFilter(&sansInfoBulles);
        // Press-and-hold and triple clicks are decided by the clock: a drag of selected text starts
        // by moving, and no press comes soon enough after another to make a double click.
        QGuiApplication::styleHints()->setStartDragTime(1 << 30);
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        gestionnairePrecedent = qInstallMessageHandler(filtrerAvertissements);
    }
    void cleanupTestCase() { qInstallMessageHandler(gestionnairePrecedent); }

    void randomInputKeepsEveryRule_data()
    {
        QTest::addColumn<quint64>("graine");
        QTest::addColumn<int>("evenements");
        const int n = valeur("GENOLYS_MONKEY_EVENTS", 2000);
        QStringList graines = qEnvironmentVariable("GENOLYS_MONKEY_SEEDS", QStringLiteral("1,2,3,4")).split(',');
        for (const QString &g : graines)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(g.trimmed()))) << g.trimmed().toULongLong() << n;
    }
    void randomInputKeepsEveryRule()
    {
        QFETCH(quint64, graine);
        QFETCH(int, evenements);
        std::fprintf(stderr, "monkey: seed %llu, %d events\n", static_cast<unsigned long long>(graine), evenements);
        QElapsedTimer montre;
        montre.start();
        const Resultat r = courir(graine, evenements);
        std::fprintf(stderr, "monkey: seed %llu done, %d events in %lld ms\n", static_cast<unsigned long long>(graine),
                     r.evenements, static_cast<long long>(montre.elapsed()));
        QVERIFY2(r.erreur.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, %2\nlast events:\n  %3\nreplay: scripts/monkey.sh --seed %1 "
                                           "--events %4 --trace")
                                .arg(graine)
                                .arg(r.erreur, r.derniers.join(QStringLiteral("\n  ")))
                                .arg(r.evenements)));
        QVERIFY(r.evenements >= evenements);
    }

    // The same seed drives the same run: same events, same states reached.
    void theSameSeedReplaysTheSameRun()
    {
        const Resultat a = courir(20240611, 1500);
        const Resultat b = courir(20240611, 1500);
        QVERIFY2(a.erreur.isEmpty(), qPrintable(a.erreur));
        QCOMPARE(a.empreinte, b.empreinte);
        QVERIFY(a.empreinte != courir(20240612, 1500).empreinte);
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
