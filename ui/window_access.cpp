// SPDX-FileCopyrightText: 2026 The Krambol developers
// SPDX-License-Identifier: MIT
#include "ui/window_access.h"

#include "ui/field_view.h"
#include "ui/shape.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

#include <initializer_list>

namespace ui {

namespace {

// The radio buttons without a caption have only their small indicator to show the focus
// around: a two-pixel black ring, drawn only where Qt would draw its own faint one.
class FocusRingStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override {
        if (element != PE_FrameFocusRect || widget == nullptr ||
            !(option->state & State_KeyboardFocusChange)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setPen(QPen(Qt::black, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1));
        painter->restore();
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
        // A field decides for itself: an arrow key on it first shows its cursor.
        if (event->type() == QEvent::KeyPress && qobject_cast<FieldView *>(watched) == nullptr) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left ||
                key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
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
    for (QRadioButton *button : {form.rbV, form.rbG}) {
        button->setStyle(ring);
    }
    new CoveredControls(form.pnSet, form.Panel3);
    new KeyboardUse(form.client->window());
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
