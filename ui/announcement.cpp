// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {

// Announce reuses one Announcement child per window, renames it and sends its show event by hand;
// the factory gives that widget the Notification role.
Announcement::Announcement(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcement"));
    setGeometry(0, 0, 0, 0); // paints nothing, takes no click and no focus
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    show();
}

void Announce(QWidget *window, const QStringList &sentences) {
    QStringList said = sentences;
    said.removeAll(QString());
    if (said.isEmpty()) {
        return;
    }
    auto *news = window->findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
    if (news == nullptr) {
        news = new Announcement(window);
    }
    // Set before the event, so that readers find the new name: "A", "", "B" gives "A. B".
    news->setAccessibleName(said.join(QStringLiteral(". ")));
    // The widget stays shown from its construction on, so Qt itself would report no new show.
    QAccessibleEvent shown(news, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QAccessibleInterface *AnnouncementAccessibleFactory(const QString &className, QObject *object) {
    // The name must include the namespace, as the meta-object gives it; null lets Qt try other
    // factories.
    if (className == QLatin1String("ui::Announcement") && object->isWidgetType()) {
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    }
    return nullptr;
}

} // namespace ui
