#include <gtest/gtest.h>

#include "commands/output.hpp"

namespace vortelan::commands {
namespace {

// A nec2c message or a TMPDIR that is not UTF-8 must not cost the whole JSON report.
TEST(CommandOutput, JsonWithBytesThatAreNotUtf8ReplacesThem) {
  nlohmann::ordered_json json;
  json["error"] = "cannot write /tmp/\xff\xfe/x: No space left on device";
  json["ok"] = "caf\xc3\xa9";
  EXPECT_EQ(JsonText(json),
            "{\n  \"error\": \"cannot write /tmp/\xef\xbf\xbd\xef\xbf\xbd/x: No space left on "
            "device\",\n  \"ok\": \"caf\xc3\xa9\"\n}\n");
}

// Whatever a device or a file said reaches the terminal with no control in it: C0 as
// JSON escapes it, DEL and C1 (a CSI in UTF-8) escaped the same way, the characters
// around them (U+0100 ends in the byte 0x80) untouched.
TEST(CommandOutput, JsonEscapesEveryControl) {
  nlohmann::ordered_json json;
  json["v"] =
      "a\x1b[31m\x7f\xc2\x9b"
      "2J\xc4\x80\xc2\xa0z";
  EXPECT_EQ(JsonText(json), "{\n  \"v\": \"a\\u001b[31m\\u007f\\u009b2J\xc4\x80\xc2\xa0z\"\n}\n");
}

}  // namespace
}  // namespace vortelan::commands
