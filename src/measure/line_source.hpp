#pragma once
// The lines of a text read from a stream, bounded: LF, CR LF and CR all end a line,
// a line longer than kLongestLine or a text larger than kLargestText is refused, and so
// is a control byte (but tab), so that a binary file says so on its first line. A UTF-8
// byte-order mark before the first line is passed over.

#include <cstddef>
#include <istream>
#include <string>
#include <utility>
#include <vector>

namespace vortelan {

inline constexpr std::size_t kLongestLine = 4096;
inline constexpr std::size_t kLargestText = 32 * 1024 * 1024;

class LineSource {
 public:
  explicit LineSource(std::istream& in) : in_(in) {}

  // The next line, without its end, into `line`; false at the end or on a fault
  // (then error() says which, and number() is the line it is on).
  bool Next(std::string& line);

  // Gives `line` back, so that the next Next() returns it again (once).
  void PutBack(std::string line) {
    pending_ = std::move(line);
    has_pending_ = true;
  }

  int number() const { return number_; }
  const std::string& error() const { return error_; }
  std::size_t bytes() const { return bytes_; }

 private:
  bool Read(std::string& line);
  bool Fill();

  std::istream& in_;
  std::vector<char> buffer_ = std::vector<char>(65536);
  std::size_t at_ = 0, end_ = 0;
  std::size_t bytes_ = 0;
  int number_ = 0;
  bool after_cr_ = false;
  std::string error_;
  std::string pending_;
  bool has_pending_ = false;
};

}  // namespace vortelan
