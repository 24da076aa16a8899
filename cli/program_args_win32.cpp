#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include "program_args.h"

namespace kestrova::cli {
namespace {

// A stream buffer that writes UTF-8 text to a console as UTF-16. A character
// split between two writes waits for its last bytes.
class ConsoleBuffer : public std::streambuf {
public:
  explicit ConsoleBuffer(HANDLE console) : m_console(console) {}

protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) {
      m_pending += traits_type::to_char_type(c);
      if (c == '\n') sync();
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    m_pending.append(text, static_cast<std::size_t>(count));
    if (m_pending.find('\n') != std::string::npos) sync();
    return count;
  }
  int sync() override {
    // Up to the last whole character: a lead byte with all its continuation bytes.
    std::size_t whole = m_pending.size();
    for (std::size_t back = 1; back <= 4 && back <= m_pending.size(); ++back) {
      const unsigned char byte = m_pending[m_pending.size() - back];
      if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
      const std::size_t length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      if (length > back) whole = m_pending.size() - back;
      break;
    }
    if (whole == 0) return 0;
    const int size = MultiByteToWideChar(CP_UTF8, 0, m_pending.data(), static_cast<int>(whole), nullptr, 0);
    std::wstring text(size, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, m_pending.data(), static_cast<int>(whole), text.data(), size);
    m_pending.erase(0, whole);
    for (std::size_t done = 0; done < text.size();) {
      DWORD written = 0;
      if (!WriteConsoleW(m_console, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr) ||
          written == 0) {
        return -1;
      }
      done += written;
    }
    return 0;
  }

private:
  HANDLE m_console;
  std::string m_pending;
};

// A stream buffer that writes a text's line ends as Windows files have them, CR
// LF, to another buffer: standard output is in binary mode for the data file it
// may carry, and the help it shows when redirected would have bare LFs.
class CrLfBuffer : public std::streambuf {
public:
  explicit CrLfBuffer(std::streambuf* to) : m_to(to) {}

protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    if (c == '\n' && m_to->sputc('\r') == traits_type::eof()) return traits_type::eof();
    return m_to->sputc(traits_type::to_char_type(c));
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    std::streamsize done = 0;
    while (done < count) {
      const auto* end =
          static_cast<const char*>(std::memchr(text + done, '\n', static_cast<std::size_t>(count - done)));
      const std::streamsize run = (end ? end - text : count) - done;
      if (m_to->sputn(text + done, run) != run) return done;
      done += run;
      if (!end) break;
      if (m_to->sputn("\r\n", 2) != 2) return done;
      ++done;
    }
    return done;
  }
  int sync() override { return m_to->pubsync(); }

private:
  std::streambuf* m_to;
};

// The console behind a standard handle, or nothing when it is redirected.
HANDLE ConsoleOf(DWORD standard) {
  const HANDLE handle = GetStdHandle(standard);
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && handle && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string result(size > 0 ? size - 1 : 0, '\0');
  if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
  return result;
}

}  // namespace

// argv holds the names in the ANSI code page, where "测站 1.gsi" becomes "?? 1.gsi":
// the UTF-16 command line keeps every name.
std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  for (int i = 1; i < count; ++i) result.push_back(Utf8(arguments[i]));
  LocalFree(arguments);
  // "/?" asks a Windows program for its help.
  if (result.size() == 1 && result[0] == "/?") result[0] = "--help";
  return result;
}

void UseConsoleText() {
  // Kept for the life of the program: the streams write through them up to its end.
  static ConsoleBuffer* output = nullptr;
  static ConsoleBuffer* error = nullptr;
  static CrLfBuffer* redirected = nullptr;
  if (const HANDLE console = ConsoleOf(STD_OUTPUT_HANDLE)) {
    output = new ConsoleBuffer(console);
    std::cout.rdbuf(output);
  } else {
    redirected = new CrLfBuffer(std::cout.rdbuf());
    std::cout.rdbuf(redirected);
  }
  if (const HANDLE console = ConsoleOf(STD_ERROR_HANDLE)) {
    error = new ConsoleBuffer(console);
    std::cerr.rdbuf(error);
  }
}

}  // namespace kestrova::cli
