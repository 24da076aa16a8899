#include <QWidget>

#include "task_bar.h"

// Window managers list normal windows; dialogs only as their parent's.
bool HasTaskBarButton(QWidget& window) { return window.isWindow() && window.windowType() == Qt::Window; }
