#include "cli/command_output.hpp"

#include <gtest/gtest.h>

namespace vortelan {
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

}  // namespace
}  // namespace vortelan
