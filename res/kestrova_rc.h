// The application's resources: dialog templates in dialog units, the string table
// and the icon, addressed by the numbers of resource.h.
#pragma once

#include <QIcon>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

#include "resource.h"

enum class ControlKind {
  Edit,    // single-line text field
  Static,  // text label
  Icon,    // the application icon
  PushButton,
  DefaultPushButton,
  CheckBox,      // automatic check box
  DropDownList,  // a list to choose one item from, closed to typing
};

// Style bits of a control, named after what they do.
enum ControlStyle : unsigned {
  kTabStop = 1u << 0,
  kReadOnly = 1u << 1,
  kBorder = 1u << 2,
  kCentered = 1u << 3,  // text centred horizontally and vertically
  kSunken = 1u << 4,    // sunken edge
  kNoPrefix = 1u << 5,  // "&" is shown, not an access key
};

struct ControlTemplate {
  int id;
  const char* name;  // object name, for finding the control
  ControlKind kind;
  const char* text;
  QRect rect;  // dialog units
  unsigned styles;
};

// Frame styles of a dialog.
enum DialogStyle : unsigned {
  kMinimizeBox = 1u << 0,
  kAppWindow = 1u << 1,  // a window of its own, with a task-bar button
};

struct DialogTemplate {
  int id;
  const char* caption;
  QSize size;  // dialog units
  unsigned styles;
  std::vector<ControlTemplate> controls;  // in tab order
};

// The application's resources, by number (resource.h). An unknown number is a
// programming error: LoadDialogTemplate asserts it.
const DialogTemplate& LoadDialogTemplate(int id);
QString LoadString(int id);        // empty when the string table has no such string, else in the user's language
const char* StringSource(int id);  // its source text (Chinese), or null
QIcon LoadIcon(int id);            // IDR_MAINFRAME: the application icon
