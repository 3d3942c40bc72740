// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "structure/ustruct.h"

#include "pictures/built_pictures.h"
#include "assets/glyphs.h"
#include "pictures/structure.h"
#include "toolkit/colors.h"
#include "toolkit/text.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

TFormStruct *FormStruct = nullptr;

namespace {
constexpr int FrameCount = 12;

qreal screenPixelRatio()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

// An image of the list as its bitmap: white, the frame drawn through its mask.
QImage onWhite(const QImage &frame)
{
    QImage bitmap(frame.size(), QImage::Format_RGB32);
    bitmap.setDevicePixelRatio(frame.devicePixelRatio());
    bitmap.fill(Qt::white);
    QPainter(&bitmap).drawImage(0, 0, frame);
    return bitmap;
}

// A picture control of the picture's size; the picture comes at the window's first showing.
tk::Image *picture(QWidget *page, int left, int top, QSize size)
{
    auto *control = new tk::Image(page);
    control->setAutoSize(true);
    control->setGeometry(left, top, size.width(), size.height());
    return control;
}

tk::HotSpot *hotSpot(QWidget *page, int left, int top, int width, int height, const QString &hint)
{
    auto *spot = new tk::HotSpot(page);
    spot->setGeometry(left, top, width, height);
    spot->setCursor(Qt::PointingHandCursor);
    spot->setToolTip(hint);
    spot->setFocusPolicy(Qt::TabFocus); // Tab reaches it, Space or Enter presses it
    return spot;
}
} // namespace

int ustruct::numImage()
{
    return FormStruct ? FormStruct->numImage() : 0;
}

TFormStruct::TFormStruct() : tk::Form(tk::fr("Structure des acides nucléiques"))
{
    setBorder(tk::Border::None);
    setColor(tk::clWhite);
    setClientSize(625, 465);
    setCentred(true);
    setFont(tk::msSansSerif(11));

    createMenu();
    createPages();
    createPictures();

    // Each frame is made by the first tick that shows it, or all at the first showing.
    ImageList1.resize(FrameCount);
    m_framesOnWhite.resize(FrameCount);

    // The animation runs from start-up to the end, whether the viewer is shown or not.
    Timer1 = new QTimer(this);
    Timer1->setInterval(80);
    connect(Timer1, &QTimer::timeout, this, &TFormStruct::Timer1Timer);
    Timer1->start();
}

void TFormStruct::createMenu()
{
    Quitter1 = menuBar()->addAction(tk::fr("&Quitter (retour au menu principal)"));
    connect(Quitter1, &QAction::triggered, this, [this] { Quitter1Click(); });
    tk::setShortcut(Quitter1, QKeySequence(Qt::Key_Escape));
    tk::setGlyph(Quitter1, genolys::ImageGlypheSimple(genolys::Glyphe::Porte));
    Espace1 = menuBar()->addAction(QString());
    Auteurs1 = menuBar()->addAction(tk::fr("Genolys - l'équipe fondatrice"));
}

// The notebook and its three white pages.
void TFormStruct::createPages()
{
    Tab = new tk::Notebook(client());
    Tab->setGeometry(0, 0, 625, 465);
    Tab->setCursor(Qt::UpArrowCursor);
    Tab->tabBar()->setFont(font());
    QPalette tabText = Tab->tabBar()->palette();
    tabText.setColor(QPalette::ButtonText, tk::clBtnText);
    tabText.setColor(QPalette::WindowText, tk::clBtnText);
    Tab->tabBar()->setPalette(tabText);
    Tab->setFocusPolicy(Qt::NoFocus);
    for (const char *caption : {"Structure d'un nucléotide", "La double hélice d'ADN", "Complémentarité des bases"}) {
        QWidget *page = Tab->addPage(tk::fr(caption));
        page->installEventFilter(this); // its pictures at its first showing
        page->setCursor(Qt::ArrowCursor); // the up arrow belongs to the tabs and border only
        page->setAutoFillBackground(true);
        QPalette white = page->palette();
        white.setColor(QPalette::Window, tk::clWhite);
        page->setPalette(white);
    }
}

// The pages' pictures and hot spots. Each page's pictures are loaded, at the screen's pixel ratio,
// when the page is first shown.
void TFormStruct::createPictures()
{
    using namespace genolys::structure;
    QWidget *page0 = Tab->page(0), *page1 = Tab->page(1), *page2 = Tab->page(2);
    Image1 = picture(page0, 0, 0, marks::nucleotideSize);
    Shape2 = hotSpot(page0, 0, 232, 41, 81, tk::fr("Cliquer pour étudier la structure en double hélice"));
    connect(Shape2, &tk::HotSpot::pressed, this, &TFormStruct::Shape2MouseDown);

    Image2 = picture(page1, 8, 0, marks::helixSize);
    // The hot spot covers the framed nucleotide, wherever the projection put its frame.
    const QRect framed =
        genolys::pictures::mark(QStringLiteral("helix_frame")).translated(8, 0).adjusted(-2, -2, 2, 2);
    Shape1 = hotSpot(page1, framed.left(), framed.top(), framed.width(), framed.height(),
                     tk::fr("Cliquer pour étudier la structure d'un nucléotide"));
    connect(Shape1, &tk::HotSpot::pressed, this, &TFormStruct::Shape1MouseDown);

    Image3 = picture(page2, 0, 0, marks::pairingSize);
    Image4 = picture(page2, 392, 168, marks::tableSize);
    Image5 = new tk::Image(page2);
    Image5->setGeometry(48, 288, 280, 135);
    Image5->setCursor(Qt::CrossCursor);
    ImageT = new tk::Image(page2);
    ImageT->setGeometry(352, 304, 105, 105);
    ImageT->hide();
}

void TFormStruct::prepareFrame(int k)
{
    if (!ImageList1[size_t(k)].isNull())
        return;
    ImageList1[size_t(k)] = genolys::pictures::load(QStringLiteral("frame%1").arg(k, 2, 10, QLatin1Char('0')),
                                                    screenPixelRatio());
    m_framesOnWhite[size_t(k)] = onWhite(ImageList1[size_t(k)]);
}

void TFormStruct::preparePage(const QWidget *page)
{
    const auto load = [](tk::Image *image, const char *name) {
        if (image->picture().isNull())
            image->setPicture(genolys::pictures::load(QLatin1String(name), screenPixelRatio()));
    };
    if (page == Tab->page(0))
        load(Image1, "nucleotide");
    else if (page == Tab->page(1))
        load(Image2, "helix");
    else if (page == Tab->page(2)) {
        load(Image3, "pairing");
        load(Image4, "names");
    }
}

bool TFormStruct::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType())
        preparePage(static_cast<QWidget *>(watched));
    return tk::Form::eventFilter(watched, event);
}

void TFormStruct::FormShow()
{
    prepareFrame(NumImage); // the others at the ticks that show them
    if (Image5->picture().isNull())
        Image5->setPicture(m_framesOnWhite[size_t(NumImage)]);
}

void TFormStruct::FormActivate()
{
    NumImage = 0;
}

void TFormStruct::Quitter1Click()
{
    close();
}

void TFormStruct::Shape1MouseDown(Qt::MouseButton, int, int)
{
    Tab->setPageIndex(0);
}

void TFormStruct::Shape2MouseDown(Qt::MouseButton, int, int)
{
    Tab->setPageIndex(1);
}

void TFormStruct::Timer1Timer()
{
    NumImage = NumImage + 1;
    if (NumImage > FrameCount - 1)
        NumImage = 0;
    // The frame passes through ImageT, already drawn on white. Each frame is loaded by the first
    // tick that shows it; until the viewer is first shown nobody sees Image5, and a tick only counts.
    if (m_framesOnWhite[size_t(NumImage)].isNull()) {
        if (Image5->picture().isNull())
            return;
        prepareFrame(NumImage);
    }
    ImageT->clearPicture();
    ImageT->setPicture(m_framesOnWhite[size_t(NumImage)]);
    Image5->setPicture(ImageT->picture());
    ImageT->clearPicture();
}

void TFormStruct::openInPlaceOf(tk::Form *module, int page, std::function<void()> next)
{
    if (isOpen())
        return;
    const bool shown = module->isVisible();
    module->hide();
    openAtPage(page, module, [module, shown, next = std::move(next)] {
        if (shown) {
            module->show();
            module->raise();
            module->activateWindow();
        }
        if (next)
            next();
    });
}

void TFormStruct::openAtPage(int page, const QObject *context, std::function<void()> next)
{
    if (isOpen())
        return;
    Tab->setPageIndex(page);
    if (next)
        open(context ? context : this, [next = std::move(next)] { next(); });
    else
        open();
}
