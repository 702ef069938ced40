#include "designs/quad/quad_report.hpp"

#include <string_view>

#include "console/console.hpp"

namespace vortelan {

namespace {

constexpr std::string_view kFeetInches = "### FEET, ##.## INCHES";

// Every line of the dimension block goes to the printer when to_printer is set: each
// statement begins with ToPrinter and its line end returns output to the screen.
class DimensionLines {
 public:
  DimensionLines(Console& console, bool to_printer) : console_(console), to_printer_(to_printer) {}

  void Empty() {
    Begin();
    console_.PutLine();
  }

  void Tab(int column, std::string_view text) {
    Begin();
    console_.TabTo(column);
    console_.PutLine(text);
  }

  void Label(std::string_view label, std::string_view tmpl, Single length, int column = 0) {
    Begin();
    if (column > 0) console_.TabTo(column);
    console_.PutText(label);
    QuadLength split = QuadSplit(length);
    console_.PutUsing(tmpl, {split.feet, split.inches});
  }

 private:
  void Begin() {
    if (to_printer_) console_.ToPrinter();
  }

  Console& console_;
  bool to_printer_;
};

// Screen rows 3-20, which the copy repeats line for line.
void WriteDimensions(Console& console, const QuadDesign& d, bool to_printer) {
  DimensionLines out(console, to_printer);
  out.Tab(20, "REFLECTOR DIMENSIONS");
  out.Tab(20, "********************");
  out.Empty();
  out.Label("SIDE LENGTH OF REFLECTOR IS:  ", kFeetInches, d.refl_side);
  out.Label("TOTAL WIRE LENGTH OF REFL IS: ", kFeetInches, d.refl_wire);
  out.Label("DRILL HOLE IN REFL SPIDER AT: ", kFeetInches, d.refl_drill);
  out.Empty();
  out.Empty();
  out.Tab(21, "DRIVEN DIMENSIONS");
  out.Tab(21, "*****************");
  out.Empty();
  out.Label("SIDE LENGTH OF DRIVEN IS: ", "    ### FEET, ##.## INCHES", d.driven_side);
  out.Label("TOTAL WIRE LENGTH OF DRI. IS: ", kFeetInches, d.driven_wire);
  out.Label("DRILL HOLE IN DRI. SPIDER AT: ", kFeetInches, d.driven_drill);
  out.Empty();
  out.Empty();
  out.Label("BOOM LENGTH IS: ", kFeetInches, d.boom_len, 10);
  out.Tab(10, "**************************************");
}

}  // namespace

void WriteQuadReport(Console& console, const QuadDesign& design) {
  console.ClearScreen();
  console.TabTo(15);
  console.PutText("DESIGN FREQUENCY IS:");
  console.PutNumber(design.quad_freq);
  console.PutLine("MHZ");
  console.PutLine();
  WriteDimensions(console, design, false);
}

void PrintQuadCopy(Console& console, const QuadDesign& design) {
  console.ToPrinter();
  console.PutText("THE FREQUENCY IN MHZ IS:");
  console.PutUsing("###.###", {design.quad_freq});
  console.ToPrinter();
  console.PutLine();
  console.ToPrinter();
  console.PutLine();
  WriteDimensions(console, design, true);
}

}  // namespace vortelan
