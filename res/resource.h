// Resource numbers of the dialog application.
#pragma once

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_KESTROVA_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;

inline constexpr int IDC_GSI_PATH = 1000;
inline constexpr int IDC_CONVERT = 1001;
inline constexpr int IDC_DATA_PATH = 1002;
inline constexpr int IDC_OPEN_WHEN_DONE = 1003;

inline constexpr int IDC_STATIC = -1;  // a control nothing refers to
inline constexpr int IDOK = 1;

// System command of the About item; the low four bits belong to the system.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
