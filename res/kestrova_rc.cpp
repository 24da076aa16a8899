// The dialog templates and the string table (dialog units; texts as shown).
#include "kestrova_rc.h"

#include <cassert>

namespace {

// "Kestrova 1.0 版": the name and the major and minor version of the build.
#define KESTROVA_ABOUT_VERSION "Kestrova " KESTROVA_VERSION_MAJOR_MINOR " 版"

const DialogTemplate& MainDialogTemplate() {
  static const DialogTemplate dialog{
      IDD_KESTROVA_DIALOG,
      "Kestrova - 仅适用于通过OfficeTools下载的GSI文件转换",
      {307, 65},
      kMinimizeBox | kAppWindow,
      {
          {IDC_GSI_PATH, "IDC_GSI_PATH", ControlKind::Edit, "", {49, 8, 192, 14}, kReadOnly | kBorder | kTabStop},
          {IDC_STATIC, "IDC_GSI_LABEL", ControlKind::Static, "GSI文件:", {7, 8, 40, 14}, kCentered | kSunken},
          {IDC_CONVERT, "IDC_CONVERT", ControlKind::PushButton, "转换文件(&C)", {244, 7, 55, 37}, kTabStop},
          {IDC_DATA_PATH, "IDC_DATA_PATH", ControlKind::Edit, "", {49, 29, 192, 14}, kReadOnly | kBorder | kTabStop},
          {IDC_STATIC, "IDC_DATA_LABEL", ControlKind::Static, "数据文件:", {7, 29, 40, 14}, kCentered | kSunken},
          {IDC_OPEN_WHEN_DONE,
           "IDC_OPEN_WHEN_DONE",
           ControlKind::CheckBox,
           "转换完成后打开数据文件",
           {49, 48, 137, 10},
           kTabStop},
      },
  };
  return dialog;
}

const DialogTemplate& AboutBoxTemplate() {
  static const DialogTemplate dialog{
      IDD_ABOUTBOX,
      "关于 Kestrova",
      {235, 55},
      0,
      {
          {IDR_MAINFRAME, "IDR_MAINFRAME", ControlKind::Icon, "", {11, 17, 21, 20}, 0},
          {IDC_STATIC, "IDC_VERSION", ControlKind::Static, KESTROVA_ABOUT_VERSION, {40, 10, 119, 8}, kNoPrefix},
          {IDOK, "IDOK", ControlKind::DefaultPushButton, "确定", {178, 7, 50, 16}, kTabStop},
      },
  };
  return dialog;
}

}  // namespace

const DialogTemplate& LoadDialogTemplate(int id) {
  assert(id == IDD_KESTROVA_DIALOG || id == IDD_ABOUTBOX);
  return id == IDD_ABOUTBOX ? AboutBoxTemplate() : MainDialogTemplate();
}

QString LoadString(int id) {
  switch (id) {
    case IDS_ABOUTBOX: return QStringLiteral("关于 Kestrova(&A)...");
  }
  return {};
}

QIcon LoadIcon(int id) { return id == IDR_MAINFRAME ? QIcon(QStringLiteral(":/kestrova.png")) : QIcon(); }
