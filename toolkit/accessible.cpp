// SPDX-FileCopyrightText: 2026 Genolys contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/accessible.h"

#include "toolkit/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tk {

namespace {

// Holds the one listener that setAnnouncementListener writes and announceNameChange reads; built
// on first use, it starts empty.
std::function<void(QObject *)> &listener()
{
    static std::function<void(QObject *)> l;
    return l;
}

// A panel: read by its caption when the window gave it no name of its own.
class PanelAccessible : public QAccessibleWidget {
public:
    explicit PanelAccessible(Panel *panel) : QAccessibleWidget(panel, QAccessible::Pane) {}
    // Worked out anew at each query, so a panel turns from pane to static text as soon as it gets
    // a caption.
    QAccessible::Role role() const override
    {
        return panel()->caption().isEmpty() ? QAccessible::Pane : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override
    {
        // Only the name falls back to the caption; a name set on the widget wins, and other kinds
        // of text come from Qt.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return panel()->caption();
        return QAccessibleWidget::text(t);
    }

private:
    Panel *panel() const { return static_cast<Panel *>(widget()); }
};

// An invisible hot spot: a button whose press is the click the mouse would make at its centre.
class HotSpotAccessible : public QAccessibleWidget {
public:
    explicit HotSpotAccessible(HotSpot *spot) : QAccessibleWidget(spot, QAccessible::Button) {}
    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        auto *spot = static_cast<HotSpot *>(widget());
        // Emits the signal directly, with integer halves: a 41 x 20 spot reports (20, 10). A
        // disabled spot emits nothing here.
        if (action == pressAction() && spot->isEnabled())
            emit spot->pressed(Qt::LeftButton, spot->width() / 2, spot->height() / 2);
        else
            QAccessibleWidget::doAction(action);
    }
};

// Qt passes the meta-object's class name, namespace included, and tries base class names in turn,
// so subclasses match too. Null leaves the object to other factories.
QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("tk::Panel"))
        return new PanelAccessible(static_cast<Panel *>(object));
    if (className == QLatin1String("tk::HotSpot"))
        return new HotSpotAccessible(static_cast<HotSpot *>(object));
    if (className == QLatin1String("tk::Image"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

void announceNameChange(QObject *control, bool sent)
{
    // Skipped when Qt has sent the event, or the change would be announced twice.
    if (!sent) {
        QAccessibleEvent event(control, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    // Calling an empty std::function would throw.
    if (listener())
        listener()(control);
}

void setAnnouncementListener(std::function<void(QObject *control)> l)
{
    listener() = std::move(l);
}

void installAccessibleInterfaces()
{
    // The static's initialiser runs once, so later calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

} // namespace tk
