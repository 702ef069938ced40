#include "platform/curses_terminal.hpp"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/cp437.hpp"
#include "platform/crash_restore.hpp"
#include "platform/screen_view.hpp"
#include "sys/signals.hpp"

// After our own headers: curses.h defines macros with common names.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace vortelan {

namespace {

constexpr int kEscDelayMs = 25;
// Codes for the sequences we teach ncurses, far above its own and terminfo's extended ones.
constexpr int kFirstFallbackCode = 0x2000;

CursesTerminal* g_active = nullptr;

void RestoreAtExit() {
  if (g_active) g_active->Restore();
}

// A terminfo string capability, or null when the terminal has none.
const char* StringCap(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

// putp writes through stdio while ncurses writes the file descriptor itself: flushed at
// once, the capability goes out in its place.
void SendCap(const char* text) {
  putp(text);
  std::fflush(stdout);
}

// What undoes the program's terminal modes where endwin cannot run (a crash): the cursor
// style, the cursor, the colours, keypad mode and the alternate screen, without padding.
std::string CrashResetBytes() {
  std::string bytes;
  for (const char* name : {"Se", "cnorm", "sgr0", "rmkx", "rmcup"}) {
    const char* cap = StringCap(name);
    if (cap == nullptr) continue;
    for (const char* c = cap; *c != '\0'; ++c) {
      if (c[0] == '$' && c[1] == '<') {
        const char* end = std::strchr(c, '>');
        if (end != nullptr) {
          c = end;
          continue;
        }
      }
      bytes += *c;
    }
  }
  return bytes;
}

// The modes the screens run under: keys one at a time, unechoed, the cursor hidden.
void SetProgramModes() {
  raw();
  noecho();
  nonl();
  set_escdelay(kEscDelayMs);
  typeahead(-1);  // draw the whole change even while keys wait
  curs_set(0);
}

// The colours the terminal offers, none where NO_COLOR asks for none.
ColourSupport StartColours() {
  ColourSupport colours;
  const char* no_color = std::getenv("NO_COLOR");
  colours.no_color = no_color != nullptr && *no_color != '\0';
  if (has_colors() && !colours.no_color && start_color() == OK) colours.colours = COLORS;
  return colours;
}

// The restore at exit, registered once however many terminals are opened.
void RestoreAtExitOnce() {
  static bool registered = false;
  if (!registered) {
    registered = std::atexit(RestoreAtExit) == 0;
  }
}

}  // namespace

std::unique_ptr<CursesTerminal> CursesTerminal::Open(std::string& error) {
  std::unique_ptr<CursesTerminal> terminal(new CursesTerminal());
  if (!terminal->Start(error)) return nullptr;
  return terminal;
}

bool CursesTerminal::Start(std::string& error) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set; set it to the name of your terminal (for example xterm-256color)";
    return false;
  }
  keys_from_terminal_ = isatty(STDIN_FILENO) != 0;
  interactive_ = keys_from_terminal_ && isatty(STDOUT_FILENO) != 0;
  termios shell_mode{};
  const bool have_shell_mode = tcgetattr(STDOUT_FILENO, &shell_mode) == 0;
  screen_ = newterm(term, stdout, stdin);
  if (screen_ == nullptr) {
    error = std::string("unknown terminal type '") + term +
            "'; set TERM to the name of your terminal (for example xterm-256color)";
    return false;
  }
  set_term(screen_);
  active_ = true;
  WakeOnWindowChange();
  RestoreAtExitOnce();
  g_active = this;
  if (StringCap("cup") == nullptr) {
    Restore();
    error = std::string("terminal type '") + term +
            "' cannot place the cursor; a full-screen terminal is needed";
    return false;
  }

  SetProgramModes();
  if (have_shell_mode) KeepForCrash(STDOUT_FILENO, shell_mode, CrashResetBytes());

  const char* codeset = nl_langinfo(CODESET);
  utf8_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  colours_ = StartColours();

  pad_ = newpad(Screen::kRows, Screen::kCols);
  if (pad_ == nullptr) {
    Restore();
    error = "cannot set up the screen";
    return false;
  }
  if (keys_from_terminal_) {
    keypad(pad_, TRUE);
    nodelay(pad_, TRUE);
    RegisterFallbackKeys();
  } else {
    byte_keys_.emplace(STDIN_FILENO, STDOUT_FILENO);
  }
  lines_ = LINES;
  cols_ = COLS;
  return true;
}

CursesTerminal::~CursesTerminal() {
  Restore();
  if (note_) delwin(note_);
  if (pad_) delwin(pad_);
  if (screen_) delscreen(screen_);
}

void CursesTerminal::Restore() {
  if (!active_) return;
  active_ = false;
  ForgetForCrash();
  if (g_active == this) g_active = nullptr;
  if (shape_sent_) {
    if (const char* reset = StringCap("Se")) SendCap(reset);
  }
  curs_set(1);
  endwin();
  std::fflush(stdout);
}

void CursesTerminal::RegisterFallbackKeys() {
  int code = kFirstFallbackCode;
  for (const NamedSequence& entry : FallbackSequences()) {
    // Known already (by terminfo), or the prefix of a known one: ncurses decodes it.
    if (key_defined(entry.sequence.c_str()) != 0) continue;
    for (;;) {
      char* bound = keybound(code, 0);
      if (bound == nullptr) break;
      std::free(bound);
      ++code;
    }
    if (define_key(entry.sequence.c_str(), code) == OK) fallback_names_[code] = entry.name;
    ++code;
  }
}

void CursesTerminal::CheckSize() {
  // Keys from the terminal bring a resize as KEY_RESIZE; keys from a pipe bring none,
  // so then the size is asked for at every show.
  winsize size{};
  if (byte_keys_ && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 &&
      size.ws_col > 0 && (size.ws_row != LINES || size.ws_col != COLS)) {
    resize_term(size.ws_row, size.ws_col);
  }
  if (LINES != lines_ || COLS != cols_) {
    lines_ = LINES;
    cols_ = COLS;
    full_redraw_ = true;
  }
}

namespace {

bool IsBlank(const Cell& cell) { return cell.glyph == ' ' || cell.glyph == 0; }

// A blank shows only its background, so its foreground and blink are free. Blanks
// inside a row's text take those of the next character, so that a line of text goes
// out in one colour; the others take the colour of a cleared screen, so that blanks
// written in another colour (before a tab stop, say) need not be sent at all.
std::array<Cell, Screen::kCols> RowAsSeen(const Screen& screen, int row) {
  std::array<Cell, Screen::kCols> cells;
  const Cell* next = nullptr;
  for (int c = Screen::kCols; c >= 1; --c) {
    const Cell& cell = screen.At(row, c);
    cells[c - 1] = cell;
    if (!IsBlank(cell)) {
      next = &cell;
      continue;
    }
    cells[c - 1].glyph = ' ';
    cells[c - 1].fg = next ? next->fg : 7;
    cells[c - 1].blink = next ? next->blink : false;
  }
  // Leading blanks come before any text: the cleared colour.
  for (int c = 1; c <= Screen::kCols && IsBlank(screen.At(row, c)); ++c) {
    cells[c - 1].fg = 7;
    cells[c - 1].blink = false;
  }
  return cells;
}

bool SameRow(const Screen& screen, int row, const std::array<Cell, Screen::kCols>& cells) {
  for (int c = 1; c <= Screen::kCols; ++c) {
    if (!(screen.At(row, c) == cells[c - 1])) return false;
  }
  return true;
}

}  // namespace

short CursesTerminal::PairFor(const CellStyle& style) {
  auto key = std::make_pair(style.fg, style.bg);
  auto found = pairs_.find(key);
  if (found != pairs_.end()) return found->second;
  if (next_pair_ >= COLOR_PAIRS || next_pair_ >= 256) return 0;
  short pair = next_pair_++;
  init_pair(pair, static_cast<short>(style.fg), static_cast<short>(style.bg));
  pairs_[key] = pair;
  return pair;
}

void CursesTerminal::PutCell(int row, int col, const Cell& cell) {
  CellStyle style = StyleOf(cell, colours_);
  attr_t attrs = A_NORMAL;
  if (style.bold) attrs |= A_BOLD;
  if (style.blink) attrs |= A_BLINK;
  if (style.reverse) attrs |= A_REVERSE;
  short pair = style.fg >= 0 ? PairFor(style) : 0;
  if (utf8_) {
    wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.glyph)), L'\0'};
    cchar_t wide;
    setcchar(&wide, text, attrs, pair, nullptr);
    mvwadd_wch(pad_, row - 1, col - 1, &wide);
    return;
  }
  chtype ch = '?';
  if (cell.glyph >= 32 && cell.glyph < 127) {
    ch = cell.glyph;
  } else if (cell.glyph == 0 || cell.glyph == 255) {
    ch = ' ';
  } else if (char acs = AcsStandIn(cell.glyph)) {
    ch = NCURSES_ACS(acs);
  }
  mvwaddch(pad_, row - 1, col - 1, ch | attrs | COLOR_PAIR(pair));
}

void CursesTerminal::SetCursorShape(CursorShape shape) {
  cursor_ = shape;
  if (shape == CursorShape::kHidden) {
    curs_set(0);
    return;
  }
  curs_set(1);
  if (const char* style = StringCap("Ss")) {
    // DECSCUSR: 3 a blinking underline, 1 a blinking block, as the PC's cursor blinks.
    SendCap(tiparm(style, shape == CursorShape::kUnderline ? 3 : 1));
    shape_sent_ = true;
  } else if (shape == CursorShape::kBlock) {
    curs_set(2);
  }
}

void CursesTerminal::Show(const Screen& screen, CursorShape cursor) {
  if (!active_) return;
  CheckSize();
  int row = screen.row();
  int col = std::min(screen.col(), Screen::kCols);
  bool unchanged = shown_valid_ && screen.generation() == shown_generation_ && cursor == cursor_ &&
                   row == cursor_row_ && col == cursor_col_;
  if (unchanged && !full_redraw_) return;
  bool changed = full_redraw_ || !shown_valid_;
  for (int r = 1; r <= Screen::kRows; ++r) {
    // Most shows follow one typed key: only the rows it changed are worked out again.
    if (shown_valid_ && SameRow(screen, r, screen_rows_[r - 1])) continue;
    for (int c = 1; c <= Screen::kCols; ++c) screen_rows_[r - 1][c - 1] = screen.At(r, c);
    const std::array<Cell, Screen::kCols> seen = RowAsSeen(screen, r);
    for (int c = 1; c <= Screen::kCols; ++c) {
      const Cell& cell = seen[c - 1];
      Cell& held = shown_[r - 1][c - 1];
      if (shown_valid_ && held == cell) continue;
      PutCell(r, c, cell);
      held = cell;
      changed = true;
    }
  }
  shown_valid_ = true;
  shown_generation_ = screen.generation();
  if (cursor != cursor_) {
    SetCursorShape(cursor);
    changed = true;
  }
  if (row != cursor_row_ || col != cursor_col_) {
    cursor_row_ = row;
    cursor_col_ = col;
    if (cursor != CursorShape::kHidden) changed = true;
  }
  // On a small terminal the view follows the writing position, shown or not.
  if (ViewFor(LINES, COLS, row, col) != view_) changed = true;
  if (changed) Refresh();
}

void CursesTerminal::Refresh() {
  if (full_redraw_) {
    werase(stdscr);
    wnoutrefresh(stdscr);
    clearok(curscr, TRUE);
    if (note_) {
      delwin(note_);
      note_ = nullptr;
    }
  }
  view_ = ViewFor(LINES, COLS, cursor_row_, cursor_col_);
  if (view_.note) {
    // Too small: a line that says so on the terminal's last row, below the view.
    if (note_ == nullptr) note_ = newwin(1, COLS, LINES - 1, 0);
    if (note_) {
      char text[160];
      std::snprintf(text, sizeof text, " Enlarge the terminal to 80x25 (now %dx%d) ", COLS, LINES);
      werase(note_);
      wattrset(note_, A_REVERSE);
      mvwaddnstr(note_, 0, 0, text, COLS - 1);
      wnoutrefresh(note_);
    }
  }
  wmove(pad_, cursor_row_ > 0 ? cursor_row_ - 1 : 0, cursor_col_ > 0 ? cursor_col_ - 1 : 0);
  if (view_.rows > 0 && view_.cols > 0) {
    pnoutrefresh(pad_, view_.top, view_.left, 0, 0, view_.rows - 1, view_.cols - 1);
  }
  doupdate();
  full_redraw_ = false;
}

bool CursesTerminal::Drain(std::deque<Key>& keys) {
  size_t before = keys.size();
  for (;;) {
    wint_t c = 0;
    int got = wget_wch(pad_, &c);
    if (got == ERR) break;
    if (got != KEY_CODE_YES) {
      decoder_.PutChar(static_cast<char32_t>(c), keys);
      continue;
    }
    int code = static_cast<int>(c);
    if (code == KEY_RESIZE) {
      CheckSize();
      if (full_redraw_ && shown_valid_) Refresh();
      continue;
    }
    auto fallback = fallback_names_.find(code);
    if (fallback != fallback_names_.end()) {
      decoder_.PutKey(fallback->second, {}, keys);
      continue;
    }
    const char* name = keyname(code);
    char* bound = keybound(code, 0);
    decoder_.PutKey(name ? name : "", bound ? bound : "", keys);
    std::free(bound);
  }
  decoder_.Flush(keys);
  return keys.size() > before;
}

KeyWait CursesTerminal::ReadKeys(int timeout_ms, std::deque<Key>& keys) {
  if (!active_) return KeyWait::kEnded;
  if (byte_keys_) return byte_keys_->ReadKeys(timeout_ms, keys);
  using Clock = std::chrono::steady_clock;
  auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
  for (;;) {
    ThrowIfSignalled();
    if (Drain(keys)) return KeyWait::kReady;
    int wait = -1;
    if (timeout_ms >= 0) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return KeyWait::kTimedOut;
      wait = static_cast<int>(left);
    }
    // The output is watched too: a terminal that has gone reports it on both.
    std::array<pollfd, 2> watch{pollfd{STDIN_FILENO, POLLIN, 0}, pollfd{STDOUT_FILENO, 0, 0}};
    int ready = PollUntilSignal(watch.data(), watch.size(), wait);
    if (ready < 0) throw std::system_error(errno, std::generic_category(), "waiting for a key");
    if (ready > 0 && (IsHangUp(watch[0].revents) || IsHangUp(watch[1].revents))) EndAsHangUp();
  }
}

void CursesTerminal::Pause(int ms) { SleepInterruptibly(ms); }

void CursesTerminal::Bell() {
  if (active_) beep();
}

void CursesTerminal::Finish(const Screen& screen) {
  Show(screen, CursorShape::kHidden);
  Restore();
}

}  // namespace vortelan
