// The key value: what it is, how it reads in a message, how keys compare.
#include "console/key.hpp"

#include <gtest/gtest.h>

namespace vortelan {
namespace {

TEST(Key, NamesTellCharactersControlsAndScanCodesApart) {
  const struct {
    Key key;
    const char* name;
  } cases[] = {
      {Key::Char('a'), "'a'"},
      {Key::Char(' '), "' '"},
      {Key::Char('\r'), "0x0d"},
      {Key::Char('\x1b'), "0x1b"},
      {Key::Char('\0'), "0x00"},
      {Key::Char('\x7f'), "0x7f"},
      {Key::Char('\xb1'), "0xb1"},
      {Key::Scan(scan::kUp), "scan 72"},
      {Key::Scan(scan::kBreak), "scan 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key.Name(), c.name);
}

TEST(Key, AnOrdinaryKeyIsNeverTheExtendedKeyOfTheSameCode) {
  EXPECT_EQ(Key::Char('H'), Key::Char('H'));
  EXPECT_NE(Key::Char('H'), Key::Char('h'));
  EXPECT_NE(Key::Char('H'), Key::Scan('H'));  // 'H' is 72, the scan code of Up
  EXPECT_TRUE(Key::Char('y').Is('y'));
  EXPECT_FALSE(Key::Scan('y').Is('y'));
  EXPECT_EQ(KeyPosition("YyNn", Key::Char('N')), 3u);
  EXPECT_EQ(KeyPosition("YyNn", Key::Scan('N')), 0u);
  EXPECT_EQ(KeyPosition("YyNn", Key::Char('x')), 0u);
}

}  // namespace
}  // namespace vortelan
