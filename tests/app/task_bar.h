// Whether a shown top-level window gets a task-bar button of its own, as the
// system decides it.
#pragma once

class QWidget;

bool HasTaskBarButton(QWidget& window);
