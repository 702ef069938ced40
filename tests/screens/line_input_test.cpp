// Line input on the fake terminal: the editor's keys, the line on the screen, the
// refusals, and the ends that line input can take.

#include "console/line_input.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "console/fatal_report.hpp"
#include "console/key.hpp"
#include "fakes/fake_terminal.hpp"
#include "program/program.hpp"

namespace vortelan {
namespace {

// Checks line input on a fake terminal in two ways. Some tests feed keys straight into a
// LineEditor and compare its line, cursor, mode and screen cells; others queue keys on the
// terminal and let the console's prompts, or in one case the whole program, read them. Keys queued
// with Press arrive one by one as they are waited for, while text queued with Type is already
// waiting, which lets the editor gather characters into groups. The order of setup matters: the
// writing position is set before the editor or prompt starts, because the line begins there.
const Key kLeft = Key::Scan(scan::kLeft);
const Key kRight = Key::Scan(scan::kRight);
const Key kHome = Key::Scan(scan::kHome);
const Key kEnd = Key::Scan(scan::kEnd);
const Key kIns = Key::Scan(scan::kInsert);
const Key kDel = Key::Scan(scan::kDelete);
const Key kWordLeft = Key::Scan(scan::kCtrlLeft);
const Key kWordRight = Key::Scan(scan::kCtrlRight);
const Key kCtrlEnd = Key::Scan(scan::kCtrlEnd);
const Key kCtrlBreak = Key::Scan(scan::kBreak);
// These three are characters, not scan codes, so a text token can carry them too: "\t" in a text
// gives the same key as kTab.
const Key kEsc = Key::Char('\x1b');
const Key kBackspace = Key::Char('\b');
const Key kTab = Key::Char('\t');

// A run of keys in a test: a text gives one key a byte.
struct KeyToken {
  // The constructors are left implicit so that one braced list can mix single keys and texts, as
  // in Keys({"1234", kHome, "ab"}).
  KeyToken(Key key) : keys{key} {}
  KeyToken(std::string_view text) {
    // Each byte becomes its own key, so "\xe0\xf0\x7f" gives three keys whatever the character
    // set.
    for (char c : text) keys.push_back(Key::Char(c));
  }
  // A literal needs its own constructor, since going through string_view to KeyToken would take
  // two user-defined conversions and only one is applied implicitly. The length is found by the
  // closing zero byte, so a zero character can't be given in a literal; it has to be written as
  // Key::Char('\0').
  KeyToken(const char* text) : KeyToken(std::string_view(text)) {}
  KeyToken(const std::string& text) : KeyToken(std::string_view(text)) {}
  std::vector<Key> keys;
};

// Joins the tokens in list order into one flat run. Keys({"12", kLeft}) gives three keys: 1, 2 and
// Left.
std::vector<Key> Keys(std::initializer_list<KeyToken> tokens) {
  std::vector<Key> keys;
  for (const KeyToken& token : tokens)
    keys.insert(keys.end(), token.keys.begin(), token.keys.end());
  return keys;
}

// One row of the table below: the keys to feed, then the state expected after the last of them.
// The cursor counts from 0 within the line, so it equals the line's length when it stands behind
// the last character.
struct EditCase {
  std::string name;
  std::vector<Key> keys;
  std::string line;
  size_t cursor;
  bool insert;
  int start_col = 1;  // where the prompt left the writing position
};

// No key is queued on the terminal, so characters do not gather in a group and line() is current
// after the last Feed. A row that has a mode key checks the final mode as well as the text, since
// insert mode must end with some keys and survive others.
TEST(LineEditor, KeySequencesGiveTheLineCursorAndMode) {
  const EditCase cases[] = {
      {"typing", Keys({"14.2"}), "14.2", 4, false},
      {"overwrite", Keys({"1234", kHome, "ab"}), "ab34", 2, false},
      {"overwrite past the end", Keys({"1234", kLeft, "abc"}), "123abc", 6, false},
      {"insert", Keys({"1234", kHome, kIns, "ab"}), "ab1234", 2, true},
      {"Ins twice", Keys({"12", kIns, kIns, kHome, "x"}), "x2", 1, false},
      {"Ctrl-K Ctrl-R", Keys({"1234", "\x0b\x12", "ab"}), "ab1234", 2, true},
      {"Backspace", Keys({"1234", kLeft, kBackspace}), "124", 2, false},
      {"Backspace at 0", Keys({"1234", kHome, kBackspace}), "234", 0, false},
      {"Backspace empty", Keys({kBackspace}), "", 0, false},
      {"Backspace keeps insert", Keys({"123", kIns, kBackspace}), "12", 2, true},
      {"Del", Keys({"1234", kHome, kDel}), "234", 0, false},
      {"Del at the end", Keys({"12", kDel}), "12", 2, false},
      {"Del keeps insert", Keys({"12", kHome, kIns, kDel}), "2", 0, true},
      {"Left at 0", Keys({"12", kHome, kLeft}), "12", 0, false},
      {"Right", Keys({"12", kHome, kRight}), "12", 1, false},
      {"Right at the end adds a blank", Keys({"12", kRight}), "12 ", 3, false},
      {"Ctrl-] Ctrl-\\", Keys({"123", "\x1d\x1d\x1c"}), "123", 2, false},
      {"Ctrl-\\ at the end", Keys({"12", "\x1c"}), "12 ", 3, false},
      {"End", Keys({"1234", kHome, kEnd}), "1234", 4, false},
      {"Ctrl-N", Keys({"1234", "\x0b\x0e"}), "1234", 4, false},
      {"Ctrl-End", Keys({"12345", kHome, kRight, kRight, kCtrlEnd}), "12", 2, false},
      {"Ctrl-E", Keys({"12345", "\x0b\x1c\x05"}), "1", 1, false},
      {"Esc", Keys({"123", kEsc}), "", 0, false},
      {"Ctrl-U", Keys({"123", kLeft, "\x15"}), "", 0, false},
      {"Esc then typing", Keys({"123", kEsc, "9"}), "9", 1, false},
      // Keys that switch insert mode off, and keys that keep it.
      {"Left ends insert", Keys({"12", kIns, kLeft}), "12", 1, false},
      {"Home ends insert", Keys({"12", kIns, kHome}), "12", 0, false},
      {"End ends insert", Keys({"12", kIns, kEnd}), "12", 2, false},
      {"Esc ends insert", Keys({"12", kIns, kEsc}), "", 0, false},
      {"Ctrl-J ends insert", Keys({"12", kIns, "\n"}), "12", 2, false},
      {"Ctrl-End ends insert", Keys({"12", kIns, kCtrlEnd}), "12", 2, false},
      {"word move ends insert", Keys({"12", kIns, kWordLeft}), "12", 0, false},
      {"Tab keeps insert", Keys({"12", kIns, kTab}), "12      ", 8, true},
      {"Ctrl-T keeps insert", Keys({"12", kIns, "\x14"}), "12", 2, true},
      {"F1 keeps insert", Keys({"12", kIns, Key::Scan(scan::kF1)}), "12", 2, true},
      {"Up keeps insert", Keys({"12", kIns, Key::Scan(scan::kUp)}), "12", 2, true},
      // Words are runs of letters and digits.
      {"word left", Keys({"ab  cd.ef", kWordLeft}), "ab  cd.ef", 7, false},
      {"word left twice", Keys({"ab  cd.ef", kWordLeft, kWordLeft}), "ab  cd.ef", 4, false},
      {"word left to 0", Keys({"ab  cd.ef", "\x02\x02\x02\x02"}), "ab  cd.ef", 0, false},
      {"word left over separators", Keys({"ab  ", kWordLeft}), "ab  ", 0, false},
      {"word right", Keys({"ab  cd.ef", kHome, kWordRight}), "ab  cd.ef", 4, false},
      {"word right twice", Keys({"ab  cd.ef", kHome, "\x06\x06"}), "ab  cd.ef", 7, false},
      {"word right to the end", Keys({"ab  cd..", kHome, "\x06\x06"}), "ab  cd..", 8, false},
      {"word right from a separator", Keys({" x", kHome, kWordRight}), " x", 1, false},
      {"accented letters separate",
       Keys({"ab\x82"
             "cd",
             kWordLeft}),
       "ab\x82"
       "cd",
       3, false},
      // Tab fills to the next multiple of 8 of the line position.
      {"Tab from 0", Keys({kTab}), "        ", 8, false},
      {"Tab from 3", Keys({"abc", kTab}), "abc     ", 8, false},
      {"Tab from 8", Keys({"12345678", kTab}), "12345678        ", 16, false},
      {"Tab counts line positions, not columns", Keys({"abc", kTab}), "abc     ", 8, false, 42},
      {"Tab overwrites", Keys({"abcdefghij", kHome, "\t"}), "        ij", 8, false},
      {"Tab inserts", Keys({"abcdef", kHome, kRight, kRight, kRight, kIns, kTab}), "abc     def", 8,
       true},
      // Control characters without a meaning are characters; 253 is no key at all.
      {"control characters", Keys({"\x01\x04\x0f\x10\x11\x13\x16\x17\x18\x19\x1a"}),
       "\x01\x04\x0f\x10\x11\x13\x16\x17\x18\x19\x1a", 11, false},
      {"224 and 240 are characters", Keys({"\xe0\xf0\x7f"}), "\xe0\xf0\x7f", 3, false},
      {"253 is ignored",
       Keys({"1\xfd"
             "2"}),
       "12", 2, false},
      {"F keys do nothing", Keys({"1", Key::Scan(scan::kF1), Key::Scan(scan::kF12), "2"}), "12", 2,
       false},
      {"unlisted extended keys do nothing", Keys({"1", Key::Scan(1), Key::Scan(55)}), "1", 1,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeTerminal terminal;
    Console console(terminal);
    // The column must be set before the editor is built, because the line starts at the writing
    // position found then. The row with column 42 depends on it: after "abc" the line position is
    // 3, and Tab adds five blanks to reach 8. Counting from the screen column would add only four.
    console.MoveCursor(1, c.start_col);
    LineEditor editor(console);
    for (const auto& key : c.keys) editor.Feed(key);
    EXPECT_EQ(editor.line(), c.line);
    EXPECT_EQ(editor.cursor(), c.cursor);
    EXPECT_EQ(editor.insert(), c.insert);
    // None of the rows holds Enter, so the editor must still be open. This also shows that Ctrl-J,
    // fed as "\n", does not end the line.
    EXPECT_FALSE(editor.done());
  }
}

TEST(LineEditor, EnterTakesTheWholeLineWhereverTheCursorStands) {
  FakeTerminal terminal;
  Console console(terminal);
  LineEditor editor(console);
  // Enter comes with the cursor at 0 and insert mode on, so a line cut at the cursor would come
  // out empty. The 9 after Enter must be ignored; if it were taken, the line would read 97.15 or
  // 9.15.
  for (const auto& key : Keys({"7.15", kHome, kIns, "\r", "9"})) editor.Feed(key);
  EXPECT_TRUE(editor.done());
  EXPECT_EQ(editor.line(), "7.15");
  EXPECT_FALSE(editor.insert());
}

TEST(LineEditor, BellKeysSoundOnceAndSilentKeysNot) {
  const std::vector<Key> bell_keys = {Key::Char('\x07'),
                                      Key::Char('\x0c'),
                                      Key::Char('\x1e'),
                                      Key::Char('\x1f'),
                                      Key::Char('\0'),
                                      Key::Scan(scan::kCtrl2),
                                      Key::Scan(scan::kUp),
                                      Key::Scan(scan::kDown),
                                      Key::Scan(scan::kCtrlHome),
                                      Key::Scan(scan::kCtrlPageDown),
                                      Key::Scan(scan::kCtrlPageUp),
                                      Key::Scan(scan::kPageUp),
                                      Key::Scan(scan::kPageDown),
                                      Key::Scan(scan::kShiftTab),
                                      Key::Scan(scan::kCtrlPrintScreen),
                                      Key::Scan(AltLetterScan('a')),
                                      Key::Scan(AltLetterScan('Z')),
                                      Key::Scan(scan::kAlt1),
                                      Key::Scan(scan::kAlt1 + 11),
                                      Key::Scan(scan::kShiftF1),
                                      Key::Scan(scan::kCtrlF1 + 9),
                                      Key::Scan(scan::kAltF1 + 9),
                                      Key::Scan(scan::kShiftF11),
                                      Key::Scan(scan::kAltF12)};
  // Function keys alone, Ctrl-J, extended keys of no meaning here (Alt-Esc, Alt-Backspace,
  // keypad 5) and code 253 leave both the line and the speaker alone.
  const std::vector<Key> silent_keys = {Key::Scan(scan::kF1),  Key::Scan(scan::kF1 + 9),
                                        Key::Scan(scan::kF11), Key::Scan(scan::kF12),
                                        Key::Char('\n'),       Key::Scan(14),
                                        Key::Scan(76),         Key::Scan(1),
                                        Key::Char('\xfd')};
  // The pairs hold pointers so that the two key lists are not copied. Both lists go through the
  // same checks and differ only in the expected number of bells.
  for (const auto& [keys, bells] : {std::pair{&bell_keys, 1}, std::pair{&silent_keys, 0}}) {
    for (Key key : *keys) {
      SCOPED_TRACE(key.Name());
      FakeTerminal terminal;
      Console console(terminal);
      LineEditor editor(console);
      // The cursor is put between the two characters, at 1, so that a key which wrongly moves,
      // deletes or types in either direction changes the line or the cursor.
      for (const auto& k : Keys({"12", kLeft})) editor.Feed(k);
      editor.Feed(key);
      // The terminal is new for each key, so the count belongs to this key alone; a key that rang
      // twice would fail too.
      EXPECT_EQ(terminal.bells, bells);
      EXPECT_EQ(editor.line(), "12");
      EXPECT_EQ(editor.cursor(), 1u);
    }
  }
}

// Line input of a text at the writing position, each key arriving when waited for.
std::string TypeLine(Console& console, FakeTerminal& terminal, const std::vector<Key>& keys,
                     std::string_view prompt = "") {
  // The keys are queued before the prompt starts, because InputText does not return until the line
  // is finished. The run therefore has to end with Enter. What comes back is the accepted text,
  // which can differ from the typed line.
  for (const auto& key : keys) terminal.Press(key);
  std::string text;
  console.InputText(prompt, text);
  return text;
}

TEST(LineInput, TheLineIsRewrittenWithBlanksWhereItGotShorter) {
  FakeTerminal terminal;
  Console console(terminal);
  console.SetColor(10, 0);
  console.MoveCursor(3, 11);
  // Seven shaded cells fill columns 11 to 17, just where the line will start behind the ten
  // characters of "FREQUENCY:". They show which cells the editor really writes.
  for (int i = 0; i < 7; ++i) console.screen().PutChar(Screen::kShade);
  console.MoveCursor(3, 1);
  const std::string shade(7, '\xB1');

  // Inserting moves the rest right; Esc leaves blanks, not shade, where text stood.
  console.screen().PutText("FREQUENCY:");
  LineEditor editor(console);
  for (const auto& key : Keys({"14.2", kHome, kIns, "X"})) editor.Feed(key);
  // X14.2 covers five cells, columns 11 to 15, so the last two shaded cells stay. The cursor
  // stands behind the X at line position 1, which is column 12.
  EXPECT_EQ(RowText(console.screen(), 3), "FREQUENCY:X14.2" + shade.substr(5));
  EXPECT_EQ(console.screen().col(), 12);
  for (const auto& key : Keys({kDel, kDel})) editor.Feed(key);
  // Two Dels take the 1 and the 4 and leave X.2. The two cells given up at the end must turn
  // blank, or the old tail would stay visible.
  EXPECT_EQ(RowText(console.screen(), 3), "FREQUENCY:X.2  " + shade.substr(5));
  editor.Feed(kEsc);
  // The whole line is gone, but five blanks remain, as many as the longest line had. The shade
  // beyond them was never part of the line and is not touched.
  EXPECT_EQ(RowText(console.screen(), 3), "FREQUENCY:     " + shade.substr(5));
  EXPECT_EQ(console.screen().At(3, 11).fg, 10);
  EXPECT_EQ(console.screen().col(), 11);
}

TEST(LineInput, RefusalsWriteTheirLinesAndPromptAgainBelow) {
  FakeTerminal terminal;
  Console console(terminal);
  console.MoveCursor(3, 1);
  // Three lines are refused, each for a different reason, and the empty fourth line is accepted as
  // 0. The start value 99 makes it visible that the 0 is really stored.
  terminal.Type("7.15 MHZ\r1E39\r7.5%\r\r");
  Single value = 99;
  console.InputNumber("FREQ? ", value);
  EXPECT_EQ(value, 0);
  // The refusals take 3, 4 and 4 rows and the last prompt one more, so these twelve rows run from
  // 3 to 14 and the cursor ends on row 15. The last entry lacks the prompt's closing blank because
  // RowText drops blanks at the end of a row.
  const std::vector<std::string> rows = {"FREQ? 7.15 MHZ",
                                         "",
                                         "Redo from start",
                                         "FREQ? 1E39",
                                         "",
                                         "Overflow",
                                         "Redo from start",
                                         "FREQ? 7.5%",
                                         "",
                                         "Type mismatch",
                                         "Redo from start",
                                         "FREQ?"};
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(RowText(console.screen(), 3 + static_cast<int>(i)), rows[i]) << "row " << 3 + i;
  }
  EXPECT_EQ(console.screen().row(), 15);
  EXPECT_EQ(console.screen().col(), 1);
}

TEST(LineInput, TextPromptRefusesACommaAndAcceptsTheEmptyLine) {
  FakeTerminal terminal;
  Console console(terminal);
  std::string text = "unchanged";
  // The bare comma makes the first line refused. In the second, the quotes protect the comma and
  // are removed, and the blanks around them are dropped, leaving x,y.
  terminal.Type("a,b\r  \"x,y\"  \r");
  console.InputText("GO ", text);
  EXPECT_EQ(text, "x,y");
  EXPECT_EQ(RowText(console.screen(), 3), "Redo from start");
  // Enter alone must end the prompt at once. If the empty line were refused, the prompt would ask
  // again with no keys left to read.
  EXPECT_EQ(TypeLine(console, terminal, Keys({"\r"})), "");
}

TEST(LineInput, PromptIsWrittenWithoutARoomCheckAndTheLineWraps) {
  FakeTerminal terminal;
  Console console(terminal);
  console.MoveCursor(2, 70);
  // A prompt that crosses column 80 goes on in column 1; the line follows it.
  terminal.Type("ABCDEFGHIJKLMNOPQRSTUVWXYZ\r");
  std::string text;
  console.InputText("0123456789ABCDEFGHIJ", text);
  EXPECT_EQ(RowText(console.screen(), 1), "");
  // From column 70 there is room for 11 of the prompt's 20 characters. The other nine, B to J,
  // start row 3, and the typed letters follow directly behind them.
  EXPECT_EQ(RowText(console.screen(), 2), std::string(69, ' ') + "0123456789A");
  EXPECT_EQ(RowText(console.screen(), 3), "BCDEFGHIJABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(text, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

TEST(LineInput, APromptEndingInColumn80StartsTheLineOnTheNextRow) {
  FakeTerminal terminal;
  Console console(terminal);
  console.MoveCursor(5, 1);
  // The marks are put on row 5 before the editor exists, so that the blank it writes on starting
  // shows as a change in the first of them.
  console.screen().PutText("#####");
  console.MoveCursor(4, 1);
  for (char c : std::string(80, 'P')) console.screen().PutChar(static_cast<uint8_t>(c));
  LineEditor editor(console);
  // The blank of the line's first cell stands in column 1 of the next row.
  EXPECT_EQ(RowText(console.screen(), 5), " ####");
  EXPECT_EQ(console.screen().row(), 5);
  EXPECT_EQ(console.screen().col(), 1);
  for (const auto& key : Keys({"AB"})) editor.Feed(key);
  EXPECT_EQ(RowText(console.screen(), 4), std::string(80, 'P'));
  // The third mark survives although the cursor now stands on it. Typing in the middle of a row
  // writes no blank under the cursor; that happens only where the line starts or reaches a new
  // row.
  EXPECT_EQ(RowText(console.screen(), 5), "AB###");
}

TEST(LineInput, ACharacterInColumn80MovesTheCursorToABlankBelow) {
  FakeTerminal terminal;
  Console console(terminal);
  console.MoveCursor(8, 1);
  console.screen().PutText("########");
  console.MoveCursor(7, 76);
  LineEditor editor(console);
  // Four characters fill columns 76 to 79 and leave the cursor in column 80, still on row 7, so
  // row 8 must not change yet. The fifth character fills column 80 and moves the cursor down.
  for (const auto& key : Keys({"1234"})) editor.Feed(key);
  EXPECT_EQ(RowText(console.screen(), 8), "########");
  editor.Feed(Key::Char('5'));
  EXPECT_EQ(RowText(console.screen(), 7), std::string(75, ' ') + "12345");
  EXPECT_EQ(RowText(console.screen(), 8), " #######");
  EXPECT_EQ(console.screen().row(), 8);
  EXPECT_EQ(console.screen().col(), 1);
  // Shortening frees the cells, and the cursor moves back onto the line.
  editor.Feed(kBackspace);
  EXPECT_EQ(RowText(console.screen(), 7), std::string(75, ' ') + "1234");
  EXPECT_EQ(console.screen().row(), 7);
  EXPECT_EQ(console.screen().col(), 80);
}

TEST(LineInput, TheLineScrollsUpWithTheScreenFromTheBottomRow) {
  FakeTerminal terminal;
  Console console(terminal);
  console.MoveCursor(23, 1);
  console.screen().PutText("ABOVE");
  console.MoveCursor(25, 1);
  console.screen().PutText("ROW 25");
  console.MoveCursor(24, 1);
  const std::string prompt(70, 'p');
  // Home comes after the screen has scrolled, so the editor must have moved its starting row up as
  // well. Otherwise the Y would land a row too low instead of replacing the first x.
  for (const auto& key : Keys({std::string(20, 'x'), kHome, "Y", kEnd, "z", "\r"})) {
    terminal.Press(key);
  }
  std::string text;
  console.InputText(prompt, text);
  EXPECT_EQ(text, std::string("Y") + std::string(19, 'x') + "z");
  // One scroll for the line's second row, one for the new row after Enter.
  EXPECT_EQ(RowText(console.screen(), 21), "ABOVE");
  // The 21 characters split after the tenth: the prompt's 70 columns leave room for Y and nine x,
  // and the other ten x and the z stand on the next row. Row 25 takes no part in the scrolling.
  EXPECT_EQ(RowText(console.screen(), 22), prompt + "Y" + std::string(9, 'x'));
  EXPECT_EQ(RowText(console.screen(), 23), std::string(10, 'x') + "z");
  EXPECT_EQ(RowText(console.screen(), 24), "");
  EXPECT_EQ(RowText(console.screen(), 25), "ROW 25");
}

TEST(LineInput, EnterStartsTheNewRowBelowTheCursorsRow) {
  FakeTerminal terminal;
  Console console(terminal);
  console.MoveCursor(10, 71);
  // 20 characters over rows 10 and 11, Enter with the cursor on row 10.
  EXPECT_EQ(TypeLine(console, terminal, Keys({std::string(20, 'a'), kHome, "\r"})),
            std::string(20, 'a'));
  // Row 11 still holds the second half of the line. The new row is counted from the cursor, not
  // from the end of the text, so later output starts on top of those characters.
  EXPECT_EQ(console.screen().row(), 11);
  EXPECT_EQ(console.screen().col(), 1);
}

TEST(LineInput, The256thCharacterRingsTheBellAndIsNotEntered) {
  FakeTerminal terminal;
  Console console(terminal);
  console.MoveCursor(2, 1);
  // One at a time, every character beyond 255 is refused with its own bell.
  std::string typed = std::string(255, 'a') + "bcd";
  EXPECT_EQ(TypeLine(console, terminal, Keys({typed, kHome, kIns, "e", kEnd, kRight, kTab, "\r"})),
            std::string(255, 'a'));
  // Three bells are for b, c and d, one for the e that insert mode has no room for, one for Right,
  // which would add a blank at the end, and one for Tab, which would fill from 255 to 256.
  EXPECT_EQ(terminal.bells, 3 + 1 + 1 + 1);
  // The line is on rows 2 to 5, the cursor waited behind it.
  EXPECT_EQ(RowText(console.screen(), 5), std::string(15, 'a'));
  // Replacing needs no room: overwriting at the limit is fine.
  FakeTerminal terminal2;
  Console console2(terminal2);
  // Left puts the cursor on the last character, at 254. The b replaces it, so the length stays 255
  // and the limit is not touched.
  EXPECT_EQ(TypeLine(console2, terminal2, Keys({std::string(255, 'a'), kLeft, "b", "\r"})),
            std::string(254, 'a') + "b");
  EXPECT_EQ(terminal2.bells, 0);
}

TEST(LineInput, TypedAheadCharactersGoInAsGroupsRefusedWhole) {
  FakeTerminal terminal;
  Console console(terminal);
  // 240 characters in groups of 16 fit; the next group of 16 would pass 255 and is
  // refused with one bell; the 4 after it fit.
  terminal.Type(std::string(240, 'a') + std::string(20, 'b') + "\r");
  // Type makes the keys wait together, which is what forms groups; the test above queues them
  // singly and so gets one bell for each refused character. Here 240 + 16 would be 256, so the
  // first 16 b go as a whole, and the last 4 bring the line to 244.
  std::string text;
  console.InputText("", text);
  EXPECT_EQ(text, std::string(240, 'a') + "bbbb");
  EXPECT_EQ(terminal.bells, 1);
}

TEST(LineEditor, AGroupGathersWhileKeysWaitUntil16OrAnEditingKey) {
  FakeTerminal terminal;
  Console console(terminal);
  // These keys are never read. They only keep KeyWaiting true, the condition under which Feed
  // holds characters back instead of entering them.
  terminal.Type("more keys are waiting");
  ASSERT_TRUE(console.KeyWaiting());
  LineEditor editor(console);
  for (char c : std::string(15, 'a')) editor.Feed(Key::Char(c));
  // Fifteen characters are held in pending() and the line is still empty. The sixteenth fills the
  // group, which then enters the line and appears on the screen in one step.
  EXPECT_EQ(editor.line(), "");
  EXPECT_EQ(editor.pending().size(), 15u);
  editor.Feed(Key::Char('b'));
  EXPECT_EQ(editor.line(), std::string(15, 'a') + "b");
  EXPECT_EQ(RowText(console.screen(), 1), std::string(15, 'a') + "b");
  editor.Feed(Key::Char('c'));
  // If Home acted first, the waiting c would go in at position 0 and replace an a instead of
  // following the b.
  editor.Feed(kHome);  // the group goes in before Home acts
  EXPECT_EQ(editor.line(), std::string(15, 'a') + "bc");
  EXPECT_EQ(editor.cursor(), 0u);
}

TEST(LineInput, CursorIsAnUnderlineWhenOverwritingAndABlockWhenInserting) {
  FakeTerminal terminal;
  Console console(terminal);
  TypeLine(console, terminal, Keys({"a", kIns, "b", "\x12", "\r"}));
  using enum CursorShape;
  // One shape for each of the five keys, as it stood while that key was awaited. Ins is pressed
  // under an underline and shows from the next wait on; Ctrl-R is pressed under a block and brings
  // the underline back for Enter.
  const std::vector<CursorShape> want = {kUnderline, kUnderline, kBlock, kBlock, kUnderline};
  // This has to stop the test on failure, because the next line reads five elements from the
  // start. More shapes than that are allowed.
  ASSERT_GE(terminal.cursors.size(), want.size());
  EXPECT_EQ(std::vector<CursorShape>(terminal.cursors.begin(), terminal.cursors.begin() + 5), want);
}

TEST(LineInput, CtrlTSwitchesTheKeyLineShownByTheNextClear) {
  FakeTerminal terminal;
  Console console(terminal);
  TypeLine(console, terminal, Keys({"1", "\x14", "2", "\r"}));
  EXPECT_EQ(RowText(console.screen(), 25), "");  // nothing changes at the key itself
  console.ClearScreen();
  EXPECT_EQ(RowText(console.screen(), 25),
            "1       2       3       4       5       6       7       8       9       10");
  // The second Ctrl-T undoes the first, and again only the next clear shows it. The setting lives
  // on between two line inputs on the same console.
  TypeLine(console, terminal, Keys({"\x14", "\r"}));
  console.ClearScreen();
  EXPECT_EQ(RowText(console.screen(), 25), "");
}

TEST(LineInput, BreakWritesBehindTheLastCharacterAndEndsWith130) {
  for (Key key : {Key::Char('\x03'), kCtrlBreak}) {
    SCOPED_TRACE(key.Name());
    FakeTerminal terminal;
    terminal.Type("1");  // the dipole screen
    // Two Lefts take the cursor to position 0, so a message written at the cursor would cover the
    // 14. The keys queued after the break must not show up behind it.
    for (const auto& k : Keys({"14", kLeft, kLeft, key, "typed ahead"})) terminal.Press(k);
    RunResult result = RunProgram(terminal, nullptr);
    // 130 is the usual shell status for a program ended by an interrupt: 128 plus signal number 2.
    EXPECT_EQ(result.status, 130);
    EXPECT_NE(terminal.final_screen.find("MHZ.:  14*Break*\n"), std::string::npos)
        << terminal.final_screen;
  }
}

TEST(LineInput, EndOfInputInsideALineIsInputPastEndOfFile) {
  FakeTerminal terminal;
  Console console(terminal);
  // There is no Enter, so the input runs out while the line is still open. That must end in an
  // error rather than in the value 14.
  terminal.Type("14");
  Single value = 0;
  try {
    console.InputNumber("? ", value);
    FAIL() << "line input returned";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.code, ErrorCode::kInputPastEndOfFile);
  }
  // Both characters reached the screen before the error, so what was typed is not lost from view.
  EXPECT_EQ(RowText(console.screen(), 1), "? 14");
}

// Random keys on a line that starts at row 2: after every key the cells show the line,
// blanks stand where a longer line stood, and the writing position is the cursor's cell.
TEST(LineEditor, ScreenFollowsTheLineUnderRandomKeys) {
  // Enter is left out because it would end the editor and make the rest of the run ignore its
  // keys. The list mixes keys that lengthen, shorten, move, switch modes and do nothing.
  const std::vector<Key> keys = {Key::Char('a'),
                                 Key::Char('b'),
                                 Key::Char('7'),
                                 Key::Char(' '),
                                 Key::Char('.'),
                                 Key::Char('\x01'),
                                 Key::Char('\xe0'),
                                 Key::Char('\t'),
                                 Key::Char('\b'),
                                 Key::Char('\x0b'),
                                 Key::Char('\x0e'),
                                 Key::Char('\x12'),
                                 Key::Char('\x02'),
                                 Key::Char('\x06'),
                                 Key::Char('\x05'),
                                 Key::Char('\x15'),
                                 Key::Char('\x1c'),
                                 Key::Char('\x1d'),
                                 Key::Char('\x0a'),
                                 Key::Char('\x07'),
                                 kLeft,
                                 kRight,
                                 kHome,
                                 kEnd,
                                 kIns,
                                 kDel,
                                 kWordLeft,
                                 kWordRight,
                                 kCtrlEnd,
                                 Key::Scan(scan::kUp)};
  // The fixed seed gives the same sequence on each run of the test, so the run and step printed on
  // failure can be reached again.
  std::mt19937 random(4);
  for (int run = 0; run < 50; ++run) {
    FakeTerminal terminal;
    Console console(terminal);
    console.MoveCursor(2, 1);
    LineEditor editor(console);
    // The longest length so far marks how many cells the line has ever used. Those beyond the
    // present end must hold blanks, so the check runs up to this mark and not just to line.size().
    size_t longest = 0;
    for (int step = 0; step < 600; ++step) {
      // Mostly characters, so that lines grow to the limit.
      size_t pick = random() % (keys.size() + 20);
      // With 30 listed keys, pick runs from 0 to 49. Values from 30 up become letters: 30 % 26 is
      // 4 and gives E, 49 % 26 is 23 and gives X.
      editor.Feed(pick < keys.size() ? keys[pick] : Key::Char(static_cast<char>('A' + pick % 26)));
      const std::string& line = editor.line();
      longest = std::max(longest, line.size());
      ASSERT_LE(line.size(), LineEditor::kMaxLine);
      ASSERT_LE(editor.cursor(), line.size());
      for (size_t p = 0; p < longest; ++p) {
        char want = p < line.size() ? line[p] : ' ';
        // Position p counts from 0 and the line starts at row 2, column 1, so position 85 is row
        // 3, column 6. The expected character is compared as an unsigned byte, since \xe0 may be
        // negative as a char.
        ASSERT_EQ(
            console.screen().At(static_cast<int>(2 + p / 80), static_cast<int>(p % 80 + 1)).glyph,
            uint8_t(want))
            << "run " << run << " step " << step << " position " << p;
      }
      // The same sum gives the cursor's cell, also when it stands behind the last character: at 80
      // it is row 3, column 1, and at the limit of 255 it is row 5, column 16.
      ASSERT_EQ(console.screen().row(), 2 + static_cast<int>(editor.cursor() / 80));
      ASSERT_EQ(console.screen().col(), static_cast<int>(editor.cursor() % 80) + 1);
    }
  }
}

}  // namespace
}  // namespace vortelan
