#include "check/report/swr_plot.hpp"

#include <algorithm>
#include <cmath>

#include "check/engine/sweep_analysis.hpp"
#include "numeric/plain_number.hpp"
#include "rf/impedance.hpp"

namespace vortelan {

namespace {

constexpr double kLevel = 2;  // the 2:1 line

// A grid of dots, `sub_x` by `sub_y` to a cell: 2 x 4 for braille, 1 x 1 in ASCII.
class DotGrid {
 public:
  DotGrid(PlotSize size, int sub_x, int sub_y)
      : size_(size),
        sub_x_(sub_x),
        sub_y_(sub_y),
        dots_(static_cast<std::size_t>(size.columns * sub_x * size.rows * sub_y), 0) {}

  int width() const { return size_.columns * sub_x_; }
  int height() const { return size_.rows * sub_y_; }

  // y = 0 is the bottom row of dots; 1 marks the curve, 2 the 2:1 line.
  void Set(int x, int y, char kind) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    char& dot = dots_[static_cast<std::size_t>(y * width() + x)];
    dot = std::max(dot, kind);
  }
  char At(int x, int y) const { return dots_[static_cast<std::size_t>(y * width() + x)]; }

 private:
  PlotSize size_;
  int sub_x_, sub_y_;
  std::vector<char> dots_;
};

// U+2800 plus the dot bits: left column dots 1, 2, 3, 7 and right column 4, 5, 6, 8,
// top down.
std::string BrailleCell(const DotGrid& grid, int column, int row) {
  static const int kBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  int bits = 0;
  for (int dy = 0; dy < 4; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      const int y = grid.height() - 1 - (row * 4 + dy);
      if (grid.At(column * 2 + dx, y) != 0) bits |= kBits[dy][dx];
    }
  }
  const int code = 0x2800 + bits;
  std::string cell;
  cell += static_cast<char>(0xE0 | (code >> 12));
  cell += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
  cell += static_cast<char>(0x80 | (code & 0x3F));
  return cell;
}

std::string Label(double value, int width) {
  std::string text = TrimmedDigits(value, 1);
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))),
                     ' ') +
         text;
}

}  // namespace

std::vector<SwrSample> SwrSamples(const std::vector<rf::ImpedancePoint>& points, double z0_ohm) {
  std::vector<SwrSample> samples;
  for (const rf::ImpedancePoint& point : points)
    samples.push_back({point.mhz, rf::Swr(point.z_ohm, z0_ohm)});
  return samples;
}

double SmoothSwrAt(const std::vector<SwrSample>& sorted, double mhz) {
  if (mhz <= sorted.front().mhz) return sorted.front().swr;
  if (mhz >= sorted.back().mhz) return sorted.back().swr;
  return std::max(
      1.0, std::exp(CubicAt(sorted, mhz, [](const SwrSample& p) { return std::log(p.swr); })));
}

double SwrScaleTop(double lowest) { return lowest <= 2 ? 3 : std::ceil(1 + 2 * (lowest - 1)); }

namespace {

constexpr int kLabelWidth = 4;

// Where a frequency and an SWR land on the grid of dots.
struct DotScale {
  double low, high, top;
  int width, height;
  int Y(double swr) const {
    return static_cast<int>(std::lround((swr - 1) / (top - 1) * (height - 1)));
  }
  int X(double mhz) const {
    return static_cast<int>(std::lround((mhz - low) / (high - low) * (width - 1)));
  }
};

// The dotted 2:1 line and the curve, its steep parts joined up so that it has no gaps.
void DrawCurve(DotGrid& grid, const DotScale& scale, const std::vector<SwrSample>& sorted) {
  for (int x = 0; x < grid.width(); x += 2) grid.Set(x, scale.Y(kLevel), 2);
  int previous = -1;
  for (int x = 0; x < grid.width(); ++x) {
    const double swr =
        SmoothSwrAt(sorted, scale.low + (scale.high - scale.low) * x / (grid.width() - 1));
    const int y = swr > scale.top ? grid.height() : scale.Y(swr);
    if (previous >= 0 && x > 0) {
      for (int fill = std::min(previous, y) + 1; fill < std::max(previous, y); ++fill)
        grid.Set(x, fill, 1);
    }
    grid.Set(x, y, 1);
    previous = y;
  }
}

// The grid's rows as text, the top, the 2:1 line and 1 labelled on the SWR axis.
void AddGridRows(const DotGrid& grid, const DotScale& scale, PlotSize size, int sub_y, bool utf8,
                 std::vector<std::string>& lines) {
  const int level_row = size.rows - 1 - scale.Y(kLevel) / sub_y;
  for (int row = 0; row < size.rows; ++row) {
    std::string line;
    if (row == 0) {
      line = Label(scale.top, kLabelWidth);
    } else if (row == level_row) {
      line = Label(kLevel, kLabelWidth);
    } else if (row == size.rows - 1) {
      line = Label(1, kLabelWidth);
    } else {
      line = std::string(kLabelWidth, ' ');
    }
    const bool labelled = row == 0 || row == level_row || row == size.rows - 1;
    line += utf8 ? (labelled ? " ┤" : " │") : (labelled ? " +" : " |");
    for (int column = 0; column < size.columns; ++column) {
      if (utf8) {
        line += BrailleCell(grid, column, row);
      } else {
        const char kind = grid.At(column, size.rows - 1 - row);
        line += kind == 1 ? '*' : kind == 2 ? '-' : ' ';
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
}

// The frequency axis: the ends, FREQ and the resonance under their columns, and their legend.
void AddFrequencyAxis(const DotScale& scale, PlotSize size, int sub_x, double freq_mhz,
                      std::optional<double> resonance_mhz, bool utf8,
                      std::vector<std::string>& lines) {
  const std::string freq_mark = utf8 ? "▲" : "^";
  const std::string resonance_mark = utf8 ? "◆" : "R";
  std::vector<std::string> marks(static_cast<std::size_t>(size.columns), " ");
  auto column_of = [&](double mhz) {
    return std::clamp(scale.X(mhz) / sub_x, 0, size.columns - 1);
  };
  const int freq_column = column_of(freq_mhz);
  marks[static_cast<std::size_t>(freq_column)] = freq_mark;
  if (resonance_mhz) {
    // A resonance in FREQ's column stands beside it, on the side where it lies.
    int column = column_of(*resonance_mhz);
    if (column == freq_column) {
      const bool right = *resonance_mhz >= freq_mhz ? column + 1 < size.columns : column == 0;
      column += right ? 1 : -1;
    }
    marks[static_cast<std::size_t>(column)] = resonance_mark;
  }
  std::string axis(static_cast<std::size_t>(kLabelWidth) + 2, ' ');
  for (const std::string& mark : marks) axis += mark;
  while (!axis.empty() && axis.back() == ' ') axis.pop_back();
  lines.push_back(axis);
  const std::string left = TrimmedDigits(scale.low, 3), right = TrimmedDigits(scale.high, 3);
  std::string ends(static_cast<std::size_t>(kLabelWidth) + 2, ' ');
  ends += left;
  const std::size_t end_column = static_cast<std::size_t>(kLabelWidth + 2 + size.columns);
  if (ends.size() + right.size() < end_column)
    ends.resize(end_column - right.size(), ' ');
  else
    ends += ' ';
  ends += right + " MHz";
  lines.push_back(ends);
  std::string legend = std::string(static_cast<std::size_t>(kLabelWidth) + 2, ' ') + freq_mark +
                       " " + TrimmedDigits(freq_mhz, 4) + " MHz";
  if (resonance_mhz)
    legend += "   " + resonance_mark + " resonance " + TrimmedDigits(*resonance_mhz, 4) + " MHz";
  legend += utf8 ? "   ⡀⡀ SWR 2" : "   - - SWR 2";
  lines.push_back(legend);
}

}  // namespace

std::vector<std::string> SwrPlot(const std::vector<SwrSample>& sorted, double freq_mhz,
                                 std::optional<double> resonance_mhz, bool utf8, PlotSize size) {
  std::vector<std::string> lines;
  if (sorted.size() < 2) return lines;
  double lowest = sorted.front().swr;
  for (const SwrSample& point : sorted) lowest = std::min(lowest, point.swr);
  const int sub_x = utf8 ? 2 : 1, sub_y = utf8 ? 4 : 1;
  DotGrid grid(size, sub_x, sub_y);
  const DotScale scale{sorted.front().mhz, sorted.back().mhz, SwrScaleTop(lowest), grid.width(),
                       grid.height()};
  DrawCurve(grid, scale, sorted);
  AddGridRows(grid, scale, size, sub_y, utf8, lines);
  AddFrequencyAxis(scale, size, sub_x, freq_mhz, resonance_mhz, utf8, lines);
  return lines;
}

}  // namespace vortelan
