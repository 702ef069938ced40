#include "numeric/printable_text.hpp"

#include <gtest/gtest.h>

namespace vortelan {
namespace {

TEST(PrintableText, EscapesEveryControlAndEveryByteThatIsNotUtf8) {
  const struct {
    std::string_view text;
    std::string_view shown;
  } kCases[] = {
      {"plain /tmp/x 14.2", "plain /tmp/x 14.2"},
      {"\x1b[2J\a\r\n\x7f", "\\x1B[2J\\x07\\x0D\\x0A\\x7F"},  // C0 and DEL
      {"a\xc2\x9b"
       "31mb",
       "a\\xC2\\x9B31mb"},  // C1 CSI, in UTF-8
      {"a\x9b"
       "31mb",
       "a\\x9B31mb"},  // a lone CSI byte
      {"\xc3\xa9 \xce\xa9 \xe2\x80\xa2 \xf0\x9f\x93\xa1",
       "\xc3\xa9 \xce\xa9 \xe2\x80\xa2 \xf0\x9f\x93\xa1"},
      {"\xc0\xaf \xed\xa0\x80 \xe2\x80",
       "\\xC0\\xAF \\xED\\xA0\\x80 \\xE2\\x80"},  // overlong, surrogate, cut
  };
  for (const auto& c : kCases) EXPECT_EQ(Printable(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace vortelan
