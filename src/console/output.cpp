/*
 * Turns numbers into text for the sink: plain numbers follow its room rule, template lines skip it
 * and end the line.
 */
#include "console/output.hpp"

#include <span>
#include <string>

#include "numeric/number_format.hpp"

namespace vortelan {

void Output::PutNumber(Single value) { sink_.PutText(PlainForm(value)); }

void Output::PutUsing(std::string_view tmpl, std::initializer_list<Single> values) {
  sink_.PutChars(FormatUsing(tmpl, std::span<const Single>(values.begin(), values.size())));
  sink_.LineEnd();
}

}  // namespace vortelan
