// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pairing/ucompl.h"

#include "pictures/built_pictures.h"
#include "assets/glyphs.h"
#include "pictures/bases.h"
#include "lesson/umessa.h"
#include "structure/ustruct.h"
#include "toolkit/colors.h"
#include "toolkit/text.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <functional>

TFormCompl *FormCompl = nullptr;

namespace {
using ucompl::Etape;

// The piece goes back to the start box at this place after a wrong drop, and at the start.
constexpr int DepartX = 8, DepartY = 8;
// A new piece appears here.
constexpr int SuivanteX = 4, SuivanteY = 4;
// A piece released with its left edge at this value or less is not checked.
constexpr int SeuilGauche = 200;
// A piece is fixed when its top is less than this many pixels from its slot's top.
constexpr int Tolerance = 30;

// A picture control of the picture's size; the picture comes at the window's first showing.
tk::Image *image(QWidget *parent, int left, int top, QSize size, bool transparent)
{
    auto *im = new tk::Image(parent);
    im->setAutoSize(true);
    im->setTransparent(transparent);
    im->setGeometry(left, top, size.width(), size.height());
    return im;
}

tk::SpeedButton *bouton(QWidget *parent, int top, const char *caption, const char *hint, const QImage &glyph)
{
    auto *b = new tk::SpeedButton(parent, tk::fr(caption));
    b->setGeometry(16, top, 153, 22);
    b->setToolTip(tk::fr(hint));
    b->setCursor(Qt::UpArrowCursor);
    b->setGlyph(glyph);
    return b;
}

// The piece from the keyboard, through the mouse's own handlers so that the rules stay the same:
// an arrow key grabs the piece at its corner and drags it by 4 pixels (1 with Shift), Enter or
// Space releases it.
class ClavierPiece : public QObject {
public:
    explicit ClavierPiece(TFormCompl *form) : QObject(form), m_form(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (m_form->jugementEnCours()) {
            switch (key->key()) {
            case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
            case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Space:
                return true; // the piece is being judged
            default:
                break;
            }
        }
        const int pas = key->modifiers() & Qt::ShiftModifier ? 1 : 4;
        int dx = 0, dy = 0;
        switch (key->key()) {
        case Qt::Key_Left: dx = -pas; break;
        case Qt::Key_Right: dx = pas; break;
        case Qt::Key_Up: dy = -pas; break;
        case Qt::Key_Down: dy = pas; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            m_form->IBMouseUp(Qt::LeftButton, 0, 0);
            if (m_form->IB->isVisible()) // the next piece, or the same one back at the start
                m_form->IB->setFocus();
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
        if (!m_form->glissement())
            m_form->IBMouseDown(Qt::LeftButton, 0, 0);
        m_form->IBMouseMove(Qt::LeftButton, m_form->priseX() + dx, m_form->priseY() + dy);
        return true;
    }

private:
    TFormCompl *m_form;
};

// A layer over the pictures, drawn by the window; the mouse goes through it.
class Surcouche : public QWidget {
public:
    Surcouche(QWidget *parent, std::function<void(QPainter &)> dessin) : QWidget(parent), m_dessin(std::move(dessin))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        m_dessin(p);
    }

private:
    std::function<void(QPainter &)> m_dessin;
};

// Hydrogen bonds: red dashes, as on the structure viewer's base-pairing page.
const QColor RougeLiaison{230, 0, 0};
// The marks of a wrong drop: a yellow that none of the atoms has.
const QColor JauneRepere{255, 214, 0};

// The bases of the pieces (1 to 4) and of the rows (1 to 4).
genolys::Base baseDePiece(int piece)
{
    using genolys::Base;
    static const Base bases[] = {Base::Thymine, Base::Adenine, Base::Cytosine, Base::Guanine};
    return bases[piece - 1];
}
genolys::Base baseDeRangee(int rangee)
{
    using genolys::Base;
    static const Base bases[] = {Base::Adenine, Base::Thymine, Base::Guanine, Base::Cytosine};
    return bases[rangee - 1];
}
} // namespace

namespace ucompl {

const char *const MauvaiseReponse =
    "Mauvaise réponse !\n\nAucune liaison hydrogène ne peut s'établir\nentre ces 2 bases.";
const char *const MemeBase = "Mauvaise réponse !\n\nUne base ne peut pas être complémentaire à elle-même !";
const char *const EncombrementSpatial =
    "Mauvaise réponse !\n\nPour des raisons d'encombrement spatial,\nune base purique (à 2 cycles) ne peut "
    "s'apparier\nqu'avec une base pyrimidique (à 1 cycle).";
const char *const DeuxOxygenes =
    "Mauvaise réponse !\n\n2 atomes d'oxygène (en rouge) ne peuvent pas\nétablir de liaison hydrogène.";
const char *const Bravo = "Bravo, vous avez terminé !\n\nVous pouvez à présent consulter le schéma de "
                          "synthèse,\nrecommencer, ou revenir au menu principal (quitter).";

int baseCourante() { return FormCompl ? FormCompl->baseCourante() : 1; }
bool glissement() { return FormCompl && FormCompl->glissement(); }
int priseX() { return FormCompl ? FormCompl->priseX() : 0; }
int priseY() { return FormCompl ? FormCompl->priseY() : 0; }
bool bienPlace() { return FormCompl && FormCompl->bienPlace(); }

QString Explication(int piece, int rangee)
{
    // Piece down (thymine, adenine, cytosine, guanine), row across (adenine, thymine, guanine, cytosine).
    static const char *const table[4][4] = {
        {MauvaiseReponse, MemeBase, DeuxOxygenes, EncombrementSpatial},
        {MemeBase, MauvaiseReponse, EncombrementSpatial, MauvaiseReponse},
        {MauvaiseReponse, EncombrementSpatial, MauvaiseReponse, MemeBase},
        {EncombrementSpatial, DeuxOxygenes, MemeBase, MauvaiseReponse},
    };
    if (piece < 1 || piece > 4 || rangee < 1 || rangee > 4)
        return tk::fr(MauvaiseReponse);
    return tk::fr(table[piece - 1][rangee - 1]);
}

Conflit ConflitDe(int piece, int rangee)
{
    const QString t = Explication(piece, rangee);
    if (t == tk::fr(DeuxOxygenes))
        return Conflit::Oxygenes;
    if (t == tk::fr(EncombrementSpatial))
        return Conflit::Cycles;
    return Conflit::Bases;
}

std::vector<std::pair<QString, QString>> LiaisonsHydrogene(int piece)
{
    auto s = [](const char *a) { return QString::fromLatin1(a); };
    switch (piece) {
    case 1: return {{s("O4"), s("N6")}, {s("N3"), s("N1")}};                  // thymine opposite adenine
    case 2: return {{s("N6"), s("O4")}, {s("N1"), s("N3")}};                  // adenine opposite thymine
    case 3: return {{s("N4"), s("O6")}, {s("N3"), s("N1")}, {s("O2"), s("N2")}}; // cytosine opposite guanine
    case 4: return {{s("O6"), s("N4")}, {s("N1"), s("N3")}, {s("N2"), s("O2")}}; // guanine opposite cytosine
    default: return {};
    }
}

std::vector<std::vector<QString>> GroupesMarques(Conflit conflit, int piece, bool cible, int rangee)
{
    using genolys::Base;
    if (cible && (rangee < 1 || rangee > 4))
        return {}; // dropped beside the column: only the piece is there
    const Base base = cible ? baseDeRangee(rangee) : baseDePiece(piece);
    auto noms = [](std::initializer_list<const char *> l) {
        std::vector<QString> v;
        for (const char *n : l)
            v.push_back(QString::fromLatin1(n));
        return v;
    };
    const bool purine = base == Base::Adenine || base == Base::Guanine;
    switch (conflit) {
    case Conflit::Oxygenes:
        // Guanine's O6 faces thymine's O4 on the pairing edge.
        return {noms({base == Base::Guanine ? "O6" : "O4"})};
    case Conflit::Cycles:
        if (purine)
            return {noms({"N1", "C2", "N3", "C4", "C5", "C6"}), noms({"C4", "C5", "N7", "C8", "N9"})};
        return {noms({"N1", "C2", "N3", "C4", "C5", "C6"})};
    case Conflit::Bases:
        break;
    }
    return {{}}; // the whole base
}

int Rangee(int top)
{
    // The span from the first slot's top to the fourth's bottom cut into four bands; the piece's
    // top plus half the first slot's height picks the band (division truncating towards zero).
    const tk::Image *premier = FormCompl->IB1;
    const tk::Image *dernier = FormCompl->IB4;
    const int hauteur = dernier->y() + dernier->height() - premier->y();
    return ((top - premier->y() + premier->height() / 2) * 4) / hauteur + 1;
}
} // namespace ucompl

TFormCompl::TFormCompl() : tk::Form(tk::fr("Complémentarité des bases"))
{
    setBorder(tk::Border::None);
    setColor(tk::clBlack);
    setClientSize(640, 460);
    setCentred(true);
    setFont(tk::msSansSerif(11)); // the speed buttons' captions

    creerMenus();
    creerImages();
    creerPanneau();
    creerSurcouches();
    // Closing the window, from any step, leaves nothing waiting.
    connect(this, &QDialog::finished, this, &TFormCompl::fenetreFermee);
}

void TFormCompl::creerMenus()
{
    Quitter1 = menuBar()->addAction(tk::fr("&Quitter"));
    connect(Quitter1, &QAction::triggered, this, [this] { Quitter1Click(); });
    tk::setShortcut(Quitter1, QKeySequence(Qt::Key_Escape));
    tk::setGlyph(Quitter1, genolys::ImageGlypheSimple(genolys::Glyphe::Porte));
    // Operations the code calls by name; a menu never shown, without shortcuts.
    Ranger1 = new QMenu(tk::fr("Ranger"), this);
    Depart1 = Ranger1->addAction(tk::fr("Depart"), this, [this] { Depart1Click(); });
    Fin1 = Ranger1->addAction(tk::fr("Fin"));
    Suivant1 = Ranger1->addAction(tk::fr("Suivant"), this, [this] { Suivant1Click(); });
    Verifier1 = Ranger1->addAction(tk::fr("Verifier"), this, [this] { Verifier1Click(); });
    Figer1 = Ranger1->addAction(tk::fr("Figer"), this, [this] { Figer1Click(); });
}

// The start box, the targets, the slots and the piece in play, bottom to top.
void TFormCompl::creerImages()
{
    QWidget *c = client();
    Bevel1 = new tk::BevelBox(c, tk::Bevel::Lowered);
    Bevel1->setGeometry(2, 2, 223, 119);

    using genolys::pictures::size;
    Image1 = image(c, 424, 8, size(QStringLiteral("target_a")), false);
    Image2 = image(c, 456, 104, size(QStringLiteral("target_t")), false);
    Image3 = image(c, 424, 224, size(QStringLiteral("target_g")), false);
    Image4 = image(c, 456, 336, size(QStringLiteral("target_c")), false);

    IB2 = image(c, 240, 122, size(QStringLiteral("piece_a")), true);
    IB1 = image(c, 232, 2, size(QStringLiteral("piece_t")), true);
    IB4 = image(c, 232, 336, size(QStringLiteral("piece_g")), true);
    IB3 = image(c, 232, 226, size(QStringLiteral("piece_c")), true);
    for (tk::Image *slot : {IB1, IB2, IB3, IB4})
        slot->hide();

    IB = image(c, DepartX, DepartY, IB1->size(), true);
    IB->setCursor(Qt::PointingHandCursor);
    connect(IB, &tk::Image::mousePressed, this, &TFormCompl::IBMouseDown);
    connect(IB, &tk::Image::mouseMoved, this, &TFormCompl::IBMouseMove);
    connect(IB, &tk::Image::mouseReleased, this, &TFormCompl::IBMouseUp);
    IB->setFocusPolicy(Qt::StrongFocus);
    IB->installEventFilter(new ClavierPiece(this));
}

void TFormCompl::creerPanneau()
{
    Panel1 = new tk::Panel(client());
    Panel1->setGeometry(16, 248, 185, 185);
    Panel1->setBevelOuter(tk::Bevel::Raised);
    Panel1->setColor(tk::clBtnFace);
    Panel1->setToolTip(tk::fr("Au clavier : les flèches déplacent la base de 4 pixels, Maj + flèches "
                               "d'un pixel ; Entrée ou Espace lâche la base."));

    Label1 = new tk::Label(Panel1,
                           tk::fr("Consigne : faire glisser la base en face de celle qui lui est complémentaire."));
    Label1->setGeometry(8, 8, 169, 52);
    Label1->setFont(tk::arial(13));
    Label1->setTextColor(tk::clWindowText);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);

    ButSchema = bouton(Panel1, 80, "Schéma de synthèse", "Etudier le schéma de synthèse",
                       genolys::ImageGlyphe(genolys::Glyphe::Schema));
    ButSchema->setEnabled(false);
    connect(ButSchema, &QToolButton::clicked, this, &TFormCompl::ButSchemaClick);
    ButRetry = bouton(Panel1, 112, "Recommencer", "Recommencer l'exercice",
                      genolys::ImageGlyphe(genolys::Glyphe::Recommencer));
    ButRetry->setEnabled(false);
    connect(ButRetry, &QToolButton::clicked, this, &TFormCompl::ButRetryClick);
    ButQuit = bouton(Panel1, 152, "Quitter", "Revenir au menu principal", genolys::ImageGlyphe(genolys::Glyphe::Porte));
    connect(ButQuit, &QToolButton::clicked, this, &TFormCompl::ButQuitClick);
    for (tk::SpeedButton *b : {ButSchema, ButRetry, ButQuit})
        b->setFocusPolicy(Qt::TabFocus); // Tab reaches them, Space presses them
}

void TFormCompl::creerSurcouches()
{
    // Bonds over the targets and the slots, under the dragged piece; marks over everything but the panel.
    Liaisons = new Surcouche(client(), [this](QPainter &p) { dessinerLiaisons(p); });
    Liaisons->setGeometry(0, 0, 640, 460);
    Liaisons->stackUnder(IB);
    Reperes = new Surcouche(client(), [this](QPainter &p) { dessinerReperes(p); });
    Reperes->setGeometry(0, 0, 640, 460);
    Reperes->stackUnder(Panel1);
    Reperes->hide();
    // A slot shown or hidden shows or hides its pair's bonds.
    for (tk::Image *slot : {IB1, IB2, IB3, IB4})
        slot->installEventFilter(this);
    IB->installEventFilter(this);
}

void TFormCompl::preparePictures()
{
    // At the screen's pixel ratio, so that the molecules stay sharp on a high-density screen.
    const qreal ratio = devicePixelRatioF();
    if (!Image1->picture().isNull() && Image1->picture().devicePixelRatio() == ratio)
        return;
    using genolys::pictures::load;
    Image1->setPicture(load(QStringLiteral("target_a"), ratio));
    Image2->setPicture(load(QStringLiteral("target_t"), ratio));
    Image3->setPicture(load(QStringLiteral("target_g"), ratio));
    Image4->setPicture(load(QStringLiteral("target_c"), ratio));
    IB2->setPicture(load(QStringLiteral("piece_a"), ratio));
    IB1->setPicture(load(QStringLiteral("piece_t"), ratio));
    IB4->setPicture(load(QStringLiteral("piece_g"), ratio));
    IB3->setPicture(load(QStringLiteral("piece_c"), ratio));
    if (IB->picture().isNull())
        IB->setPicture(IB1->picture());
}

bool TFormCompl::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) &&
        (watched == IB1 || watched == IB2 || watched == IB3 || watched == IB4))
        Liaisons->update();
    if (watched == IB && (event->type() == QEvent::Move || event->type() == QEvent::Hide) && conflitMarque())
        Reperes->update(); // the piece's marks go with it
    return tk::Form::eventFilter(watched, event);
}

void TFormCompl::dessinerLiaisons(QPainter &p) const
{
    using genolys::PositionAtome;
    using genolys::RoleBase;
    QPen pen(RougeLiaison, 2.0, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({2.0, 1.5});
    p.setPen(pen);
    // Each line stops short of its atoms, so that the tubes stay whole.
    const double ecart = genolys::RayonTubeBase() + 2;
    for (int piece = 1; piece <= 4; ++piece) {
        const tk::Image *slot = Emplacement(piece);
        if (!slot->isVisible())
            continue;
        const int rangee = piece; // piece k's partner stands in row k
        const tk::Image *cible = Cible(rangee);
        for (const auto &[a, b] : ucompl::LiaisonsHydrogene(piece)) {
            const QPointF de = slot->pos() + PositionAtome(baseDePiece(piece), RoleBase::Piece, a);
            const QPointF vers = cible->pos() + PositionAtome(baseDeRangee(rangee), RoleBase::Cible, b);
            const QPointF d = vers - de;
            const double l = std::hypot(d.x(), d.y());
            if (l <= 2 * ecart)
                continue;
            const QPointF u = d / l;
            p.drawLine(de + u * ecart, vers - u * ecart);
        }
    }
}

void TFormCompl::dessinerReperes(QPainter &p) const
{
    if (!conflitMarque())
        return;
    const ucompl::Conflit conflit = ucompl::ConflitDe(BaseCourante, m_rangeeJugee);
    for (bool cible : {false, true}) {
        if (cible && (m_rangeeJugee < 1 || m_rangeeJugee > 4))
            continue;
        for (const std::vector<QString> &groupe : ucompl::GroupesMarques(conflit, BaseCourante, cible, m_rangeeJugee))
            dessinerGroupe(p, conflit, cible, groupe);
    }
}

// One marked group on the piece (`cible` false) or on the target of the judged row.
void TFormCompl::dessinerGroupe(QPainter &p, ucompl::Conflit conflit, bool cible, const std::vector<QString> &groupe) const
{
    using genolys::PositionAtome;
    using genolys::RoleBase;
    const double r = genolys::RayonTubeBase();
    const genolys::Base base = cible ? baseDeRangee(m_rangeeJugee) : baseDePiece(BaseCourante);
    const RoleBase role = cible ? RoleBase::Cible : RoleBase::Piece;
    const QPointF coin = (cible ? Cible(m_rangeeJugee) : IB)->pos();
    if (conflit == ucompl::Conflit::Bases) {
        // The whole base, framed.
        p.setPen(QPen(JauneRepere, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(genolys::RectangleMolecule(base, role).translated(coin).adjusted(-1, -1, 1, 1), 6, 6);
    } else if (conflit == ucompl::Conflit::Oxygenes) {
        // A ring round each oxygen.
        p.setPen(QPen(JauneRepere, 2.5));
        p.setBrush(Qt::NoBrush);
        for (const QString &atome : groupe)
            p.drawEllipse(coin + PositionAtome(base, role, atome), 2 * r + 2.5, 2 * r + 2.5);
    } else {
        // The inside of each ring, lit up to the tubes.
        QPolygonF cycle;
        QPointF centre;
        for (const QString &atome : groupe) {
            cycle << coin + PositionAtome(base, role, atome);
            centre += cycle.back();
        }
        centre /= double(cycle.size());
        for (QPointF &sommet : cycle) {
            const QPointF d = sommet - centre;
            const double l = std::hypot(d.x(), d.y());
            sommet = centre + d * std::max(0.0, (l - r - 0.5) / l);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(JauneRepere.red(), JauneRepere.green(), JauneRepere.blue(), 200));
        p.drawPolygon(cycle);
    }
}

void TFormCompl::FormShow()
{
    preparePictures();
}

tk::Image *TFormCompl::Emplacement(int piece) const
{
    switch (piece) {
    case 1: return IB1;
    case 2: return IB2;
    case 3: return IB3;
    default: return IB4;
    }
}

tk::Image *TFormCompl::Cible(int rangee) const
{
    switch (rangee) {
    case 1: return Image1;
    case 2: return Image2;
    case 3: return Image3;
    default: return Image4;
    }
}

void TFormCompl::FormActivate()
{
    Depart1Click();
    IB->setFocus();
}

bool TFormCompl::conflitMarque() const
{
    return m_etape == Etape::ReperesSeuls || m_etape == Etape::Explication || m_etape == Etape::PieceAReprendre;
}

bool TFormCompl::jugementEnCours() const
{
    return m_etape == Etape::ReperesSeuls || m_etape == Etape::Explication;
}

void TFormCompl::ButRetryClick()
{
    Depart1Click();
    IB->setFocus();
}

// Fini -> Schema: the viewer takes this window's place until the pupil closes it.
void TFormCompl::ButSchemaClick()
{
    if (m_etape != Etape::Fini)
        return;
    m_etape = Etape::Schema;
    FormStruct->openInPlaceOf(this, 2, [this] { m_etape = Etape::Fini; });
}

void TFormCompl::Quitter1Click()
{
    close();
}

void TFormCompl::ButQuitClick()
{
    Quitter1Click();
}

// Any step -> none: a pause still running explains nothing, pieces stepped aside come back; the
// next opening starts afresh (FormActivate).
void TFormCompl::fenetreFermee()
{
    ++m_jugement;
    if (m_etape == Etape::ReperesSeuls)
        rappelerEcartees();
    Glissement = false;
    m_etape = Etape::PieceAPrendre;
    Reperes->hide();
}

void TFormCompl::IBMouseDown(Qt::MouseButton, int x, int y)
{
    if (m_etape == Etape::PieceAPrendre || m_etape == Etape::PieceAReprendre || m_etape == Etape::PieceTenue)
        prendre(x, y);
}

// PieceAPrendre or PieceAReprendre -> PieceTenue; the marks of a wrong drop go.
void TFormCompl::prendre(int x, int y)
{
    m_etape = Etape::PieceTenue;
    Reperes->hide();
    Glissement = true;
    PriseX = x;
    PriseY = y;
}

void TFormCompl::IBMouseMove(Qt::MouseButtons, int x, int y)
{
    // The piece goes no further right once its right edge has passed the thymine target's left edge.
    if (IB->x() > Image2->x() - IB->width() && x > PriseX)
        x = PriseX;
    if (Glissement)
        IB->move(IB->x() + x - PriseX, IB->y() + y - PriseY);
}

// PieceTenue -> PieceAPrendre, or to the judgement of the drop. A release without a press (the
// keyboard's Enter) is judged the same way.
void TFormCompl::IBMouseUp(Qt::MouseButton, int, int)
{
    if (m_etape != Etape::PieceAPrendre && m_etape != Etape::PieceAReprendre && m_etape != Etape::PieceTenue)
        return; // a drop is being judged, or the exercise is over
    Glissement = false;
    if (m_etape == Etape::PieceTenue)
        m_etape = Etape::PieceAPrendre;
    if (IB->x() > SeuilGauche)
        Figer1Click();
}

// Any step -> PieceAPrendre with piece 1.
void TFormCompl::Depart1Click()
{
    ++m_jugement; // a pause still running explains nothing
    m_etape = Etape::PieceAPrendre;
    m_ecartees.clear(); // the slots are all hidden below
    Reperes->hide();
    ButRetry->setEnabled(false);
    ButSchema->setEnabled(false);
    for (tk::Image *slot : {IB1, IB2, IB3, IB4})
        slot->hide();
    IB->setPicture(IB1->picture());
    IB->move(DepartX, DepartY);
    IB->show();
    Glissement = false;
    BaseCourante = 1;
}

// The placement check: a piece whose top is close enough to its slot's is well placed; any
// other is judged.
void TFormCompl::Verifier1Click()
{
    if (m_etape != Etape::PieceAPrendre && m_etape != Etape::PieceAReprendre)
        return; // a drop is being judged, or the exercise is over
    BienPlace = std::abs(IB->y() - Emplacement(BaseCourante)->y()) < Tolerance;
    if (!BienPlace)
        juger(ucompl::Rangee(IB->y()));
}

void TFormCompl::Figer1Click()
{
    if (m_etape != Etape::PieceAPrendre && m_etape != Etape::PieceAReprendre)
        return;
    Verifier1Click();
    if (!BienPlace)
        return; // judged: the piece goes back to the start box once its explanation is closed
    Emplacement(BaseCourante)->show();
    IB->hide();
    if (BaseCourante == 4)
        feliciter();
    else
        Suivant1Click();
}

void TFormCompl::Suivant1Click()
{
    ++BaseCourante;
    IB->move(SuivanteX, SuivanteY);
    IB->setPicture(Emplacement(BaseCourante)->picture());
    IB->show();
}

// -> ReperesSeuls: the groups the explanation speaks of are marked before it appears, and stay
// while it is read.
void TFormCompl::juger(int rangee)
{
    m_etape = Etape::ReperesSeuls;
    m_rangeeJugee = rangee;
    // While the piece is judged the screen shows it and the base it was dropped against, nothing
    // else: a fixed piece of that row, or one the dropped piece lies over, steps aside with its bonds.
    for (int piece = 1; piece < BaseCourante; ++piece) {
        tk::Image *slot = Emplacement(piece);
        if (slot->isVisible() && (piece == rangee || slot->geometry().intersects(IB->geometry()))) {
            slot->hide();
            m_ecartees.push_back(slot);
        }
    }
    Reperes->show();
    Reperes->update();
    QTimer::singleShot(std::max(0, PauseAvantExplication), this, [this, jugement = ++m_jugement] {
        if (jugement == m_jugement && m_etape == Etape::ReperesSeuls)
            expliquer();
    });
}

// ReperesSeuls -> Explication.
void TFormCompl::expliquer()
{
    m_etape = Etape::Explication;
    FormMessage->montrer(ucompl::Explication(BaseCourante, m_rangeeJugee), zoneJugee(), this,
                         [this] { explicationLue(); });
}

// Explication -> PieceAReprendre: the marks stay, the piece's following it back to the start
// box, until the piece is taken again.
void TFormCompl::explicationLue()
{
    if (m_etape != Etape::Explication)
        return;
    m_etape = Etape::PieceAReprendre;
    rappelerEcartees();
    IB->move(DepartX, DepartY);
}

void TFormCompl::rappelerEcartees()
{
    for (tk::Image *slot : m_ecartees)
        slot->show();
    m_ecartees.clear();
}

// The fourth piece fixed -> Felicitation.
void TFormCompl::feliciter()
{
    m_etape = Etape::Felicitation;
    FormMessage->montrer(tk::fr(ucompl::Bravo), {}, this, [this] { felicitationLue(); });
}

// Felicitation -> Fini.
void TFormCompl::felicitationLue()
{
    if (m_etape != Etape::Felicitation)
        return;
    m_etape = Etape::Fini;
    ButRetry->setEnabled(true);
    ButSchema->setEnabled(true);
    // The keyboard goes where the pupil carries on: the hidden piece had left it on "Quitter".
    ButSchema->setFocus();
}

QRect TFormCompl::zoneJugee() const
{
    QRect zone = IB->geometry();
    if (m_rangeeJugee >= 1 && m_rangeeJugee <= 4)
        zone |= Cible(m_rangeeJugee)->geometry();
    // Only what lies inside the window is seen.
    zone &= client()->rect();
    if (zone.isEmpty())
        return {};
    // The yellow marks reach a few pixels past the pictures.
    zone.adjust(-4, -4, 4, 4);
    return QRect(client()->mapToGlobal(zone.topLeft()), zone.size());
}
