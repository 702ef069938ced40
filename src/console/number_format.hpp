#pragma once
// The two number forms: the plain form and template lines. Pure text, no output.

#include <span>
#include <string>
#include <string_view>

#include "console/single.hpp"

namespace vortelan {

// The plain form: sign blank or "-", up to 7 significant digits, a trailing blank.
std::string PlainForm(Single value);

// One template line for the values, without its line end. Raises "Illegal function
// call" for a template without a field or with a field longer than 24 characters.
std::string FormatUsing(std::string_view tmpl, std::span<const Single> values);

}  // namespace vortelan
