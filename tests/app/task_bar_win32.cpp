#include <windows.h>

#include <QWidget>

#include "task_bar.h"

// Windows lists a visible window that no other window owns and that is no tool
// window, or one that asks for it (WS_EX_APPWINDOW).
bool HasTaskBarButton(QWidget& window) {
  const HWND hwnd = reinterpret_cast<HWND>(window.winId());
  const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  if (exStyle & WS_EX_APPWINDOW) return true;
  return GetWindow(hwnd, GW_OWNER) == nullptr && !(exStyle & WS_EX_TOOLWINDOW);
}
