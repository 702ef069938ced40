#include "screens/quad/quad_report.hpp"

#include <string_view>

#include "console/console.hpp"

namespace vortelan {

namespace {

constexpr std::string_view kFeetInches = "### FEET, ##.## INCHES";

// One length of the block: its label, then the length in the quad's feet and inches.
void PutLength(Output& out, std::string_view label, std::string_view tmpl, Single length) {
  out.PutText(label);
  QuadLength split = QuadSplit(length);
  out.PutUsing(tmpl, {split.feet, split.inches});
}

// Screen rows 3-20, which the copy repeats line for line.
void WriteDimensions(Output& out, const QuadLengths& d) {
  out.TabTo(20);
  out.PutLine("REFLECTOR DIMENSIONS");
  out.TabTo(20);
  out.PutLine("********************");
  out.PutLine();
  PutLength(out, "SIDE LENGTH OF REFLECTOR IS:  ", kFeetInches, d.refl_side);
  PutLength(out, "TOTAL WIRE LENGTH OF REFL IS: ", kFeetInches, d.refl_wire);
  PutLength(out, "DRILL HOLE IN REFL SPIDER AT: ", kFeetInches, d.refl_drill);
  out.PutLine();
  out.PutLine();
  out.TabTo(21);
  out.PutLine("DRIVEN DIMENSIONS");
  out.TabTo(21);
  out.PutLine("*****************");
  out.PutLine();
  PutLength(out, "SIDE LENGTH OF DRIVEN IS: ", "    ### FEET, ##.## INCHES", d.driven_side);
  PutLength(out, "TOTAL WIRE LENGTH OF DRI. IS: ", kFeetInches, d.driven_wire);
  PutLength(out, "DRILL HOLE IN DRI. SPIDER AT: ", kFeetInches, d.driven_drill);
  out.PutLine();
  out.PutLine();
  out.TabTo(10);
  PutLength(out, "BOOM LENGTH IS: ", kFeetInches, d.boom_len);
  out.TabTo(10);
  out.PutLine("**************************************");
}

}  // namespace

void WriteQuadReport(Console& console, const QuadLengths& design) {
  console.ClearScreen();
  console.TabTo(15);
  console.PutText("DESIGN FREQUENCY IS:");
  console.PutNumber(design.quad_freq);
  console.PutLine("MHZ");
  console.PutLine();
  WriteDimensions(console.Display(), design);
}

void PrintQuadCopy(Console& console, const QuadLengths& design) {
  Output& paper = console.Printer();
  paper.PutText("THE FREQUENCY IN MHZ IS:");
  paper.PutUsing("###.###", {design.quad_freq});
  paper.PutLine();
  paper.PutLine();
  WriteDimensions(paper, design);
}

}  // namespace vortelan
