/*
 * Turns a DialogTemplate into Qt widgets at fixed pixel positions. BuildDialog measures the
 * dialog's font once, sizes the window from it, and has CreateControl make a widget for each
 * template entry before naming, placing and linking it into the tab order. The widgets are
 * children of the dialog, which owns them; the returned hash only points to them.
 */
#include "dialog_template.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform.h"
#include "resource.h"

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The framework's average width: the 52 letters' width over 26, halved and rounded.
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // In whole numbers, 364 pixels give 14 and (14 + 1) / 2 = 7, while 390 give 15 and round up to
  // 8. With 7, 50 units across become (350 + 2) / 4 = 88 pixels.
  m_baseX = (letters / 26 + 1) / 2;
  m_baseY = metrics.height();
}

QRect DialogUnits::Rect(const QRect& units) const {
  // Width is scaled on its own, not taken between scaled edges: with a base of 7, x 3 and width 3
  // end at 5 + 5 = 10, while X(6) is 11.
  return {X(units.x()), Y(units.y()), X(units.width()), Y(units.height())};
}

QString TemplateText(const char* text) {
  return *text ? QCoreApplication::translate("DialogTemplate", text) : QString();
}

namespace {

QWidget* CreateControl(QDialog& dialog, const ControlTemplate& control) {
  const QString text = TemplateText(control.text);
  switch (control.kind) {
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(&dialog);
      edit->setReadOnly(control.styles & kReadOnly);
      edit->setFrame(control.styles & kBorder);
      return edit;
    }
    case ControlKind::Static: {
      auto* label = new QLabel(&dialog);
      label->setTextFormat(Qt::PlainText);
      if (control.styles & kNoPrefix) {
        label->setText(text);
      } else {
        label->setText(QString(text).remove(QLatin1Char('&')));  // no buddy: an access key has no target
      }
      if (control.styles & kCentered) label->setAlignment(Qt::AlignCenter);
      if (control.styles & kSunken) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      return label;
    }
    case ControlKind::Icon: {
      auto* label = new QLabel(&dialog);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;  // the dialog sets the picture
    }
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
      auto* button = new QPushButton(text, &dialog);
      // Enter belongs to the dialog: it clicks the focused button or ends the dialog.
      button->setAutoDefault(false);
      button->setDefault(control.kind == ControlKind::DefaultPushButton);
      return button;
    }
    case ControlKind::CheckBox: return new QCheckBox(text, &dialog);
    case ControlKind::DropDownList: return new QComboBox(&dialog);  // the dialog fills in its items
  }
  // A new ControlKind needs its case above, as BuildDialog uses the widget at once.
  return nullptr;
}

}  // namespace

QHash<int, QWidget*> BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate) {
  const DialogUnits units(dialog.font());
  dialog.setWindowTitle(TemplateText(dialogTemplate.caption));
  // Caption, system menu and close box; a minimize box and a task-bar button only where asked.
  Qt::WindowFlags flags = (dialogTemplate.styles & kAppWindow ? AppWindowType() : Qt::Dialog) |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (dialogTemplate.styles & kMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  // Changing the flags hides a window that is already visible, so this must come before the dialog
  // is shown.
  dialog.setWindowFlags(flags);
  dialog.setFixedSize(units.X(dialogTemplate.size.width()), units.Y(dialogTemplate.size.height()));

  QHash<int, QWidget*> controls;
  QWidget* previousTabStop = nullptr;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    QWidget* widget = CreateControl(dialog, control);
    widget->setObjectName(QString::fromLatin1(control.name));
    widget->setGeometry(units.Rect(control.rect));
    if (control.styles & kTabStop) {
      widget->setFocusPolicy(Qt::StrongFocus);
      // Each tab stop is linked to the one before it, so the template's order is the Tab order.
      if (previousTabStop) QWidget::setTabOrder(previousTabStop, widget);
      previousTabStop = widget;
    } else {
      widget->setFocusPolicy(Qt::NoFocus);
    }
    // The hash holds one widget per id; a second control with the same id would replace the first.
    if (control.id != IDC_STATIC) controls.insert(control.id, widget);
  }
  return controls;
}
