// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
//
// The name field for screen readers. Qt's own interface of a line edit reports every offset's
// text attributes as an empty range, from which Orca cuts the last letter off the line it
// reads ("Вас" for "Вася"), and it loops for ever when asked for the word at the end of the
// text. This one reports the whole text as one range of no attributes and answers at the end.
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace ui {

// An accessibility factory: the interface of a line edit that shows its text, else none.
QAccessibleInterface *LineEditAccessibleFactory(const QString &className, QObject *object);

} // namespace ui
