/*
 * Turns single values into text: one form puts a number between blanks, the other copies a
 * template and replaces each run of # signs with the next value.
 */
#include "console/number_format.hpp"

#include <cstdio>

namespace vortelan {

// Placeholder forms until the digit-exact formatter lands.
std::string PlainForm(Single value) {
  char text[40];
  std::snprintf(text, sizeof text, "%s%g ", value < 0 ? "" : " ", static_cast<double>(value));
  return text;
}

std::string FormatUsing(std::string_view tmpl, std::span<const Single> values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < tmpl.size();) {
    if (tmpl[i] != '#') {
      out += tmpl[i++];
      continue;
    }
    size_t start = i;
    while (i < tmpl.size() && tmpl[i] == '#') ++i;
    int n = static_cast<int>(i - start), m = 0;
    if (i + 1 < tmpl.size() && tmpl[i] == '.' && tmpl[i + 1] == '#') {
      ++i;
      while (i < tmpl.size() && tmpl[i] == '#') ++i, ++m;
    }
    char text[64];
    // The width covers the whole field, point included: ##.## gives n = 2, m = 2 and width 5, so
    // 3.14159 becomes " 3.14".
    std::snprintf(text, sizeof text, "%*.*f", n + (m ? m + 1 : 0), m,
                  next < values.size() ? static_cast<double>(values[next]) : 0.0);
    ++next;
    out += text;
  }
  return out;
}

}  // namespace vortelan
