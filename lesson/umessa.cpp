// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lesson/umessa.h"

#include "assets/glyphs.h"
#include "toolkit/colors.h"
#include "toolkit/text.h"

#include <QScreen>
#include <cstdlib>

TFormMessage *FormMessage = nullptr;

TFormMessage::TFormMessage() : tk::Form(tk::fr(""))
{
    setColor(tk::clTeal);
    setClientSize(469, 180);
    setCentred(true);

    Label1 = new tk::Label(client(), tk::fr("Label1"));
    Label1->setGeometry(8, 16, 457, 121);
    Label1->setFont(tk::arial(16, true));
    Label1->setTextColor(tk::clWindowText);
    Label1->setBackground(tk::clTeal);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);

    BitBtn1 = new tk::BitButton(client(), tk::BitKind::OK, tk::fr("OK"));
    BitBtn1->setGeometry(200, 144, 75, 25);
    BitBtn1->setGlyph(genolys::ImageBoutonStandard(genolys::BoutonStandard::OK));
    BitBtn1->setFocusPolicy(Qt::StrongFocus);
    // An OK button finishes the showing by itself (with OK): closing the box once more after it
    // would close the next message, had the step that follows shown one.
    setDefaultButton(BitBtn1);

    // Esc closes the box as well: an action of the window, in no menu, carries the key.
    Quit1 = new QAction(tk::fr("&Quit"), this);
    connect(Quit1, &QAction::triggered, this, [this] { Quit1Click(); });
    addAction(Quit1);
    tk::setShortcut(Quit1, QKeySequence(Qt::Key_Escape));
}

void TFormMessage::FormShow()
{
    BitBtn1->setFocus();
    // The usual place is the one given at the first showing (centred on the screen).
    if (!m_placeHabituelle)
        m_placeHabituelle = pos();
    QPoint place = *m_placeHabituelle;
    const QRect zone = m_zoneLibre;
    m_zoneLibre = {};
    const QSize taille = frameGeometry().size();
    if (zone.isValid() && QRect(place, taille).intersects(zone) && screen()) {
        // Just above or just below the zone, whichever lies on the screen nearer the usual place.
        const QRect ecran = screen()->availableGeometry();
        constexpr int ecart = 6;
        std::optional<int> meilleur;
        for (int haut : {zone.top() - ecart - taille.height(), zone.bottom() + 1 + ecart}) {
            const bool dedans = haut >= ecran.top() && haut + taille.height() - 1 <= ecran.bottom();
            if (dedans && (!meilleur || std::abs(haut - place.y()) < std::abs(*meilleur - place.y())))
                meilleur = haut;
        }
        if (meilleur)
            place.setY(*meilleur);
    }
    if (pos() != place)
        move(place);
}

void TFormMessage::BitBtn1Click()
{
    done(tk::mrOk);
}

void TFormMessage::Quit1Click()
{
    close();
}

void TFormMessage::montrer(const QString &texte, const QRect &zoneLibre, const QObject *context,
                           std::function<void()> next)
{
    if (isOpen())
        return;
    Label1->setCaption(texte);
    m_zoneLibre = zoneLibre;
    open(context ? context : this, [next = std::move(next)] {
        if (next)
            next();
    });
}
