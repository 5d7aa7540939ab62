// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/window_access.h"

#include "ui/field_view.h"
#include "ui/shape.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

#include <array>
#include <initializer_list>

namespace ui {

namespace {

// More Tab steps than the window has controls: a round through them all ends well before.
constexpr int kFocusStepsBound = 100;

// Focus rings that stand out on money green: a two-pixel black ring where Qt would draw its own
// faint tint, around the caption (or the whole button where it has none), and only while the
// keyboard is in use, also under styles that draw their rings after mouse clicks (Windows').
// Alt alone highlights the menu bar's first title, as on Windows, also under Fusion.
class FocusRingStyle : public QProxyStyle {
    static void DrawRing(QPainter *painter, const QRect &around) {
        painter->save();
        painter->setPen(QPen(Qt::black, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(around).adjusted(1, 1, -1, -1));
        painter->restore();
    }

public:
    FocusRingStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element != PE_FrameFocusRect || widget == nullptr) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        if (!(option->state & State_KeyboardFocusChange)) {
            return;
        }
        if (qobject_cast<const QPushButton *>(widget) != nullptr) {
            return; // its ring comes with the button (drawControl)
        }
        const auto *button = qobject_cast<const QAbstractButton *>(widget);
        DrawRing(painter, button != nullptr && button->text().isEmpty()
                              ? widget->rect()
                              : option->rect.adjusted(-2, -2, 2, 2) & widget->rect());
    }

    // Fusion highlights a menu title only while its menu is open; after Alt alone the menu bar
    // has the focus and a current title too, which is then drawn as Windows draws it.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuBarItem && item != nullptr && widget != nullptr &&
            widget->hasFocus() && (option->state & State_Selected)) {
            QStyleOptionMenuItem shown = *item;
            shown.state |= State_Sunken;
            QProxyStyle::drawControl(element, &shown, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        // Fusion marks a push button's focus by a thin blue outline only: the ring goes inside.
        if (element == CE_PushButton && (option->state & State_HasFocus) &&
            (option->state & State_KeyboardFocusChange)) {
            DrawRing(painter, option->rect.adjusted(2, 2, -2, -2));
        }
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Panel3 lies under pnSet, so its controls are not shown to the player while pnSet is; hidden,
// they are not reported as showing either. Panel3 itself stays: one line of it shows below.
class CoveredControls : public QObject {
public:
    CoveredControls(QWidget *cover, QWidget *covered) : QObject(cover), covered_(covered) {
        cover->installEventFilter(this);
        update(cover);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            update(static_cast<QWidget *>(watched));
        }
        return false;
    }

private:
    void update(const QWidget *cover) {
        for (QWidget *control : covered_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            control->setVisible(cover->isHidden());
        }
    }

    QWidget *covered_;
};

// Whether the keyboard is in use, in Qt's own terms: a window whose focus the keyboard moves
// draws focus rings, and the fields their cursor. Qt counts Tab and the arrow keys when they
// move the focus; here they count also where they do not, and a mouse press in the window ends
// the keyboard's use, so that the focus shows while the keyboard moves it and no longer once
// the mouse is used.
class KeyboardUse : public QObject {
public:
    explicit KeyboardUse(QWidget *window) : QObject(window), window_(window) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        // A field decides for itself: an arrow key on it first shows its cursor. Enter and
        // Space count where a control of this window has the focus and takes them first (the
        // name field's Enter is the settings' OK), not in a message box, nor where a field
        // without its cursor passes them on.
        if (event->type() == QEvent::KeyPress && qobject_cast<FieldView *>(watched) == nullptr) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const bool here = watched == QApplication::focusWidget() &&
                              static_cast<QWidget *>(watched)->window() == window_;
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left ||
                key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down ||
                (here && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space))) {
                set(true);
            }
        } else if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
                   static_cast<QWidget *>(watched)->window() == window_) {
            set(false);
        }
        return false;
    }

private:
    void set(bool inUse) {
        if (window_->testAttribute(Qt::WA_KeyboardFocusChange) == inUse) {
            return;
        }
        window_->setAttribute(Qt::WA_KeyboardFocusChange, inUse);
        if (QWidget *focus = window_->focusWidget()) {
            focus->update();
        }
    }

    QWidget *window_;
};

void Name(QWidget *control, const QString &name) {
    control->setAccessibleName(name);
}

} // namespace

void PrepareForKeyboardAndReaders(Ui_fmBattle &form) {
    // Down the settings panel as it shows: the name, where the focus starts, lies above OK.
    QWidget *previous = form.cbF;
    for (QWidget *next :
         std::initializer_list<QWidget *>{form.rbF, form.rbS, form.leName, form.bbOkSet}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }

    Name(form.myField, QStringLiteral("Ваше поле"));
    Name(form.cField, QStringLiteral("Поле компьютера"));
    Name(form.rbV, QStringLiteral("Вертикально"));
    Name(form.rbG, QStringLiteral("Горизонтально"));
    Name(form.Shape1, QStringLiteral("Вертикальный корабль"));
    Name(form.Shape2, QStringLiteral("Горизонтальный корабль"));
    Name(form.pnLegend, QStringLiteral("Обозначения"));
    Name(form.Shape3, QStringLiteral("Мимо: голубая клетка"));
    Name(form.Shape4, QStringLiteral("Мимо: точка"));
    Name(form.Shape5, QStringLiteral("Ранен: жёлтая клетка"));
    Name(form.Shape6, QStringLiteral("Убит: красная клетка"));

    auto *ring = new FocusRingStyle;
    ring->setParent(form.client); // a widget does not own its style
    for (QAbstractButton *button : form.client->findChildren<QAbstractButton *>()) {
        button->setStyle(ring);
    }
    form.MainMenu1->setStyle(ring);
    new CoveredControls(form.pnSet, form.Panel3);
    new KeyboardUse(form.client->window());
}

bool ShownToPlayer(const QWidget *control) {
    if (control == nullptr || !control->isVisible() || !control->isEnabled()) {
        return false;
    }
    const QWidget *window = control->window();
    const QWidget *top = window->childAt(control->mapTo(window, control->rect().center()));
    return top == control || control->isAncestorOf(top);
}

void GiveFocusAfterHandler(const Ui_fmBattle &form, const QWidget *before,
                           const std::function<bool(bool)> &tab) {
    const QWidget *window = form.client->window();
    const QWidget *focus = window->focusWidget();
    const bool lost = !ShownToPlayer(focus) || focus == form.MainMenu1;
    const bool moved = focus != before && !ShownToPlayer(before);
    if (!lost && !moved) {
        return;
    }
    const bool keyboard = window->testAttribute(Qt::WA_KeyboardFocusChange);
    const std::array<QWidget *, 4> preferred{form.leName, form.cField, form.myField, form.bbOK};
    for (QWidget *control : preferred) {
        if (control != form.leName && !keyboard) {
            break;
        }
        if (ShownToPlayer(control)) {
            control->setFocus();
            return;
        }
    }
    if (lost) {
        tab(true);
    }
}

bool StepFocusToShown(const Ui_fmBattle &form, bool next, const std::function<bool(bool)> &step) {
    PointTabAtChosenRadios(form);
    const QWidget *window = form.client->window();
    const QWidget *start = window->focusWidget();
    for (int count = 0; count < kFocusStepsBound && step(next); ++count) {
        if (ShownToPlayer(window->focusWidget())) {
            return true;
        }
        if (window->focusWidget() == start) {
            break;
        }
    }
    if (QWidget *focus = window->focusWidget(); focus != nullptr && !ShownToPlayer(focus)) {
        focus->clearFocus();
    }
    return false;
}

void PointTabAtChosenRadios(const Ui_fmBattle &form) {
    const auto point = [](std::initializer_list<QRadioButton *> group) {
        QRadioButton *entry = nullptr;
        for (QRadioButton *button : group) {
            if (button->isChecked() && button->isEnabled()) {
                entry = button;
            }
        }
        for (QRadioButton *button : group) {
            if (entry == nullptr && button->isEnabled()) {
                entry = button;
            }
        }
        for (QRadioButton *button : group) {
            const Qt::FocusPolicy policy = button->focusPolicy();
            button->setFocusPolicy(button == entry ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                   : Qt::FocusPolicy(policy & ~Qt::TabFocus));
        }
    };
    point({form.rb4, form.rb3, form.rb2, form.rb1});
    point({form.rbV, form.rbG});
    point({form.rbF, form.rbS});
}

} // namespace ui
