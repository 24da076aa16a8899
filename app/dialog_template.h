// Dialogs described as templates in dialog units, built into Qt widgets.
#pragma once

#include <QHash>
#include <QWidget>

#include "kestrova_rc.h"

class QDialog;

// Converts dialog units to pixels through the average character size of `font`,
// as the dialog framework does: x * averageWidth / 4, y * height / 8.
class DialogUnits {
public:
  explicit DialogUnits(const QFont& font);
  int X(int units) const { return (units * m_baseX + 2) / 4; }
  int Y(int units) const { return (units * m_baseY + 4) / 8; }
  QRect Rect(const QRect& units) const;

private:
  int m_baseX;
  int m_baseY;
};

// A template's text (caption or control) in the user's language.
QString TemplateText(const char* text);

// Sizes `dialog`, sets its caption and frame and creates its controls, each with
// its object name, in tab order. Returns the controls by id (controls with
// IDC_STATIC left out).
QHash<int, QWidget*> BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate);

// A control as the widget its template makes; a template that made another kind
// of widget is a programming error, caught here instead of becoming undefined
// behaviour.
template <class Control>
Control* ControlAs(QWidget* widget) {
  auto* control = qobject_cast<Control*>(widget);
  Q_ASSERT_X(control != nullptr, "ControlAs", "the template made another kind of control");
  return control;
}
