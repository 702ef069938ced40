#include "console/line_input.hpp"

#include "console/console.hpp"
#include "console/number_read.hpp"

namespace vortelan {

// Placeholder editor until the full key table lands: characters, Backspace, Enter.
std::string EditLine(Console& console) {
  std::string line;
  Screen& screen = console.screen();
  for (;;) {
    auto key = console.WaitKey(CursorShape::kUnderline);
    if (!key) RaiseError(ErrorCode::kInputPastEndOfFile);
    if (key->size() != 1) continue;
    unsigned char c = static_cast<unsigned char>((*key)[0]);
    if (c == '\r') return line;
    if (c == 3) {
      RaiseBreak();
    }
    if (c == 8) {
      if (!line.empty()) line.pop_back();
      continue;
    }
    if (line.size() < 255) {
      line += static_cast<char>(c);
      screen.PutChar(c);
    }
  }
}

namespace {

void WritePrompt(Screen& screen, std::string_view prompt) {
  for (char c : prompt) screen.PutChar(static_cast<uint8_t>(c));
}

void WriteRefusal(Screen& screen, ReadStatus status) {
  if (status == ReadStatus::kOverflow || status == ReadStatus::kTypeMismatch) {
    screen.LineEnd();
    for (char c :
         std::string_view(status == ReadStatus::kOverflow ? "Overflow" : "Type mismatch")) {
      screen.PutChar(static_cast<uint8_t>(c));
    }
  }
  screen.LineEnd();
  for (char c : std::string_view("Redo from start")) screen.PutChar(static_cast<uint8_t>(c));
  screen.LineEnd();
}

}  // namespace

void Console::InputNumber(std::string_view prompt, Single& target) {
  for (;;) {
    WritePrompt(screen_, prompt);
    std::string line = EditLine(*this);
    screen_.LineEnd();
    NumberReading reading = ReadNumber(line);
    if (reading.status == ReadStatus::kOk) {
      target = reading.value;
      return;
    }
    WriteRefusal(screen_, reading.status);
  }
}

void Console::InputText(std::string_view prompt, std::string& target) {
  for (;;) {
    WritePrompt(screen_, prompt);
    std::string line = EditLine(*this);
    screen_.LineEnd();
    TextReading reading = ReadText(line);
    if (reading.status == ReadStatus::kOk) {
      target = reading.text;
      return;
    }
    WriteRefusal(screen_, reading.status);
  }
}

}  // namespace vortelan
