// Dialogs described as templates in dialog units, built into Qt widgets.
#pragma once

#include <QHash>
#include <QIcon>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class QDialog;

enum class ControlKind {
  Edit,        // single-line text field
  Static,      // text label
  Icon,        // the application icon
  PushButton,
  DefaultPushButton,
  CheckBox,    // automatic check box
};

// Style bits of a control, named after what they do.
enum ControlStyle : unsigned {
  kTabStop = 1u << 0,
  kReadOnly = 1u << 1,
  kBorder = 1u << 2,
  kCentered = 1u << 3,    // text centred horizontally and vertically
  kSunken = 1u << 4,      // sunken edge
  kNoPrefix = 1u << 5,    // "&" is shown, not an access key
};

struct ControlTemplate {
  int id;
  const char* name;  // object name, for finding the control
  ControlKind kind;
  const char* text;
  QRect rect;        // dialog units
  unsigned styles;
};

struct DialogTemplate {
  int id;
  const char* caption;
  QSize size;  // dialog units
  bool minimizeBox;
  std::vector<ControlTemplate> controls;  // in tab order
};

// The templates and strings of the application's resources.
const DialogTemplate& MainDialogTemplate();
const DialogTemplate& AboutBoxTemplate();
QString LoadString(int id);  // empty when the string table has no such string
QIcon LoadIcon(int id);      // IDR_MAINFRAME: the application icon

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

// Sizes `dialog`, sets its caption and creates its controls, each with its object
// name, in tab order. Returns the controls by id (controls with IDC_STATIC left out).
QHash<int, QWidget*> BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate);
