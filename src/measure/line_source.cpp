#include "measure/line_source.hpp"

#include <string>
#include <string_view>

namespace vortelan {

bool LineSource::Fill() {
  if (!in_) return false;
  in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  at_ = 0;
  end_ = static_cast<std::size_t>(in_.gcount());
  return end_ > 0;
}

bool LineSource::Next(std::string& line) {
  if (!Read(line)) return false;
  // A byte-order mark before the first line (a spreadsheet's export) is no character
  // of it.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (number_ == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
  return true;
}

bool LineSource::Read(std::string& line) {
  line.clear();
  if (!error_.empty()) return false;
  if (has_pending_) {
    has_pending_ = false;
    line = std::move(pending_);
    return true;
  }
  bool any = false;
  auto fail = [&](std::string what) {
    ++number_;
    error_ = std::move(what);
    return false;
  };
  while (true) {
    if (at_ == end_ && !Fill()) {
      if (in_.bad()) return fail("cannot be read");
      if (!any) return false;
      ++number_;
      return true;
    }
    if (after_cr_) {
      after_cr_ = false;
      if (buffer_[at_] == '\n') {  // the LF of a CR LF
        ++at_;
        if (++bytes_ > kLargestText) break;
        continue;
      }
    }
    // The run of the line's characters in the buffer, up to its end or the buffer's.
    std::size_t stop = at_;
    while (stop < end_ && buffer_[stop] != '\n' && buffer_[stop] != '\r') {
      const auto byte = static_cast<unsigned char>(buffer_[stop]);
      if ((byte < 0x20 && byte != '\t') || byte == 0x7f)
        return fail("holds a control byte: not a text file");
      ++stop;
    }
    const std::size_t taken = stop - at_ + (stop < end_ ? 1 : 0);
    bytes_ += taken;
    if (bytes_ > kLargestText) break;
    if (line.size() + (stop - at_) > kLongestLine)
      return fail("has a line longer than " + std::to_string(kLongestLine) + " characters");
    line.append(buffer_.data() + at_, stop - at_);
    any = any || stop > at_;
    at_ += taken;
    if (stop < end_) {
      after_cr_ = buffer_[stop] == '\r';
      ++number_;
      return true;
    }
  }
  return fail("is larger than " + std::to_string(kLargestText / (1024 * 1024)) +
              " MiB: not a measurement of one antenna");
}

}  // namespace vortelan
