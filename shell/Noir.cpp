// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Noir.h"

#include "assets/glyphs.h"
#include "structure/ustruct.h"
#include "toolkit/colors.h"
#include "toolkit/text.h"
#include "transcription/Utrans.h"
#include "translation/Utrad.h"
#include "pairing/ucompl.h"
#include "shell/agrandissement.h"
#include "shell/application.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

TFormNoir *FormNoir = nullptr;

namespace {
QPushButton *menuButton(QWidget *parent, int top, const char *caption, const char *hint)
{
    auto *b = new QPushButton(tk::fr(caption), parent);
    b->setGeometry(16, top, 337, 41);
    b->setToolTip(tk::fr(hint));
    b->setCursor(Qt::UpArrowCursor);
    return b;
}

tk::Label *panelLabel(QWidget *parent, int l, int t, int w, int h, const QFont &font, const QColor &color)
{
    auto *label = new tk::Label(parent);
    label->setGeometry(l, t, w, h);
    label->setFont(font);
    label->setTextColor(color);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}
} // namespace

// Titled after the application: the task bar and the window switcher show this window for the
// whole program.
TFormNoir::TFormNoir(QSize screen) : tk::Form(QStringLiteral("Genolys"))
{
    setFullScreen(true);
    setPlainAccessKeys(true); // "1" to "4" and "Q" press the buttons, as Alt+1 to Alt+Q do
    setColor(tk::clNavy);
    setFont(tk::arial(13, true));
    setClientSize(450, 423);

    Image3 = new tk::Image(client());
    Image3->setGeometry(240, 16, 105, 105);

    Panel1 = new tk::Panel(client());
    Panel1->setLineWidth(2);
    Panel1->resize(369, 353);

    Label1 = panelLabel(Panel1, 48, 18, 272, 19, tk::arial(16, true), tk::clMaroon);
    Label1->setCaption(tk::fr("Genolys de l'ADN"));
    Label2 = panelLabel(Panel1, 122, 42, 120, 14, tk::arial(11, false, true), tk::clPurple);
    Label2->setCaption(tk::fr("par l'équipe Genolys"));
    Label2->setWordWrap(false);
    Label2->setCursor(Qt::CrossCursor);
    Label3 = panelLabel(Panel1, 96, 58, 177, 23, tk::arial(11, false, true), tk::clNavy);
    Label3->setCaption(tk::fr("Version du 15 décembre 2026"));
    Label3->setCursor(Qt::CrossCursor);

    const QImage icon = genolys::IconeGenolys();
    Image1 = new tk::Image(Panel1);
    Image2 = new tk::Image(Panel1);
    for (auto *image : {Image1, Image2}) {
        image->setAutoSize(true);
        image->setPicture(icon);
    }
    Image1->move(8, 8);
    Image2->move(328, 8);

    Button1 = menuButton(Panel1, 88, "&1 - Structure des acides nucléiques", "Structure des acides nucléiques");
    Button4 = menuButton(Panel1, 136, "&2 - Complémentarité des bases", "Complémentarité des bases");
    Button2 = menuButton(Panel1, 184, "&3 - Transcription", "Transcription de l'ADN");
    Button3 = menuButton(Panel1, 232, "&4 - Traduction", "Traduction de l'ARN");
    ButtonQ = menuButton(Panel1, 296, "&Quitter", "Quitter ce programme");
    connect(Button1, &QPushButton::clicked, this, &TFormNoir::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TFormNoir::Button4Click);
    connect(Button2, &QPushButton::clicked, this, &TFormNoir::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFormNoir::Button3Click);
    connect(ButtonQ, &QPushButton::clicked, this, &TFormNoir::ButtonQClick);

    FormCreate(screen);
}

void TFormNoir::FormCreate(QSize screen)
{
    ARNmTransmis = genolys::SeqNucleotides();
    setClientSize(screen.width(), screen.height());
    Image3->setGeometry(0, 0, clientSize().width(), clientSize().height());
    Image3->clearPicture();
    move(0, 0);
    Panel1->move((clientSize().width() - Panel1->width()) / 2, (clientSize().height() - Panel1->height()) / 2);
}

namespace {
// Draws the part `area` of the backdrop (the string art and the strands) for a window of this
// layout. One-pixel lines leave out their end point, as the canvas's do.
void drawBackdrop(QPainter &p, const TFormNoir::Backdrop &b, const QRect &area)
{
    const int W = b.size.width(), H = b.size.height();
    const int FW = b.window.width(), FH = b.window.height();
    const int SH = b.window.height(); // the window covers the screen
    const int PT = b.panelTop, PH = b.panelHeight;

    p.fillRect(QRect(0, 0, FW, FH) & area, b.ground);

    // String-art envelopes in the four corners; the painter's clip leaves out what is outside `area`.
    std::vector<QLine> chords;
    for (int i = 0; i <= SH / 20; ++i) {
        const int d = 20 * i;
        chords.insert(chords.end(), {QLine(1, d, H - d, 1), QLine(W, d, W - d, H), QLine(W - d, 1, W, H - d),
                                     QLine(1, H - d, H - d, H)});
    }
    p.setPen(QPen(tk::clBlack, 1, Qt::SolidLine, Qt::FlatCap));
    p.drawLines(chords.data(), int(chords.size()));

    // Two pairs of interleaved sine strands, above and below the panel, each three pixels high: the
    // curve drawn three times, a pixel apart, with a thin pen. Each starts at x = -100, outside the
    // picture; only the steps that reach into `area` are drawn.
    const int first = std::max(area.left() - 1, 0), last = std::min(area.right() + 1, FW);
    if (first > last)
        return;
    std::vector<QLine> steps;
    auto strand = [&](int startY, double phase, int offset) {
        const auto at = [&](int x, int dy) {
            return QPoint(x, int(std::nearbyint(10 * std::sin(x / 10.0 + phase) + offset)) + PT + dy);
        };
        for (int dy = -1; dy <= 1; ++dy) {
            steps.clear();
            QPoint from = first == 0 ? QPoint(-100, startY + dy) : at(first - 1, dy);
            for (int x = first; x <= last; ++x) {
                const QPoint to = at(x, dy);
                steps.emplace_back(from, to);
                from = to;
            }
            p.drawLines(steps.data(), int(steps.size()));
        }
    };
    const auto crosses = [&](int centre) { return area.top() <= centre + 12 && area.bottom() >= centre - 12; };
    p.setPen(QPen(tk::clGreen, 1, Qt::SolidLine, Qt::FlatCap));
    if (crosses(PT - 20)) {
        strand(PH - 20, 0, -20);
        strand(PH - 20, 1.8, -20);
    }
    p.setPen(QPen(tk::clOlive, 1, Qt::SolidLine, Qt::FlatCap));
    if (crosses(PT + PH + 20)) {
        strand(2 * PH + 20, 0, 20 + PH);
        strand(PH - 20, 1.8, 20 + PH);
    }
}
} // namespace

TFormNoir::Backdrop TFormNoir::backdropLayout() const
{
    return {Image3->size(), size(), Panel1->y(), Panel1->height(), color()};
}

void TFormNoir::FormActivate()
{
    // The backdrop depends only on the layout, and is drawn from it at each paint.
    Image3->setDrawing([layout = backdropLayout()](QPainter &p, const QRect &area) { drawBackdrop(p, layout, area); });
}

// The screen changed size (a projector plugged in): laid out again over the new screen, as at
// creation, and the backdrop drawn for it.
void TFormNoir::FormResize()
{
    Image3->setGeometry(0, 0, clientSize().width(), clientSize().height());
    Panel1->move((clientSize().width() - Panel1->width()) / 2, (clientSize().height() - Panel1->height()) / 2);
    if (isVisible())
        FormActivate();
}

void TFormNoir::Button1Click()
{
    Panel1->hide();
    FormStruct->openAtPage(0, this, [this] { Panel1->show(); });
}

void TFormNoir::Button4Click()
{
    Panel1->hide();
    FormCompl->open(this, [this] { Panel1->show(); });
}

void TFormNoir::Button2Click()
{
    FormTrans->open(this, [this] { ARNmTransmis = tk::toSingleByte(FormTrans->arnTransmis()); });
}

void TFormNoir::Button3Click()
{
    FormTrad->proposerARNm(tk::fromSingleByte(ARNmTransmis.texte()));
    FormTrad->open();
}

void TFormNoir::ButtonQClick()
{
    close();
}

void TFormNoir::closeEvent(QCloseEvent *event)
{
    tk::Form::closeEvent(event);
    if (event->isAccepted())
        QCoreApplication::quit();
}

void TFormNoir::keyPressEvent(QKeyEvent *event)
{
    namespace ag = genolys::agrandissement;
    if (ag::DemandeDeTouche(event->key(), event->modifiers()) == ag::Demande::Aucune) {
        tk::Form::keyPressEvent(event);
        return;
    }
    const auto changer = [this, touche = event->key(), modificateurs = event->modifiers()] {
        const QKeyEvent copie(QEvent::KeyPress, touche, modificateurs);
        ag::Touche(copie, screen()->availableGeometry().size(), TailleConception());
    };
    const QString perdu = ag::ChangementEnCours() ? QString() : CeQuiSeraitPerdu();
    if (perdu.isEmpty()) {
        changer();
        return;
    }
    if (m_question)
        return; // already asked
    m_question = new QMessageBox(
        QMessageBox::Warning, QStringLiteral("Genolys"),
        QString::fromUtf8("Changer l'agrandissement relance le programme. Le mode de la traduction, son "
                          "verrouillage, les séquences saisies et le compte rendu de la traduction sont gardés, "
                          "mais ceci sera perdu\u00a0: %1.\n\nChanger l'agrandissement quand même\u00a0?")
            .arg(perdu),
        QMessageBox::NoButton, this);
    m_question->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton *oui = m_question->addButton(QString::fromUtf8("Changer"), QMessageBox::AcceptRole);
    m_question->setDefaultButton(m_question->addButton(QString::fromUtf8("Ne pas changer"), QMessageBox::RejectRole));
    connect(oui, &QPushButton::clicked, this, changer);
    m_question->open();
}
