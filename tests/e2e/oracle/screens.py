"""The program's screens replayed on a text-only screen model: the same key bytes in,
the expected frames out.

Colours are not modelled (frames carry text only). The main menu's credit lines are
the implementation's own, so a menu screen is represented by the marker MENU and
compared with the program's own first frame.
"""

from fractions import Fraction
import math

from values import (Overflow, Refused, ext, ext_sqrt, plain_form, read_number, single,
                    single_from_bits, using_text)

SHADE = "\u2592"
MENU = "<main menu>"
FREQ_PROMPT = "INPUT DESIRED CENTER FREQUENCY IN MHZ.:  "
ANOTHER = "WANT TO TRY ANOTHER FREQUENCY (Y OR N)?  "
HEIGHT_PROMPT = "INPUT THE HIGHEST POINT ON THE ANTENNA (IN FEET):  "
QUAD_PROMPT = "WHAT IS THE FREQUENCY TO USE IN MHZ? "
FEET_INCHES = "###.## FEET, ###.## INCHES"
YAGI_LOWER = single_from_bits(0x430C6667)  # one unit above the single nearest 140.4
YAGI_UPPER = single(Fraction(1872, 10))
QUAD_TEMPLATE = "### FEET, ##.## INCHES"


class InputEnded(Exception):
    """The key script ran out at a key poll: the program ends quietly."""


class FatalEnd(Exception):
    """A fatal error ended the run; `message` is its text."""

    def __init__(self, message):
        super().__init__(message)
        self.message = message


class Screen:
    """Rows 1-25 of 80 cells with the writing position and the frame rule."""

    def __init__(self):
        self.cells = [[" "] * 81 for _ in range(26)]  # [row][col], 1-based
        self.row, self.col = 1, 1
        self.menu = False
        self.frames = []
        self.marks = []  # for each frame, the number of lines typed before it
        self.mark = 0
        self._last = None

    def text(self):
        if self.menu:
            return MENU
        return "\n".join("".join(self.cells[r][1:]).rstrip(" ") for r in range(1, 26))

    def emit(self):
        t = self.text()
        if t != self._last and t.strip() != "":
            self.frames.append(t)
            self.marks.append(self.mark)
            self._last = t

    def clear(self):
        self.emit()
        self.cells = [[" "] * 81 for _ in range(26)]
        self.row, self.col = 1, 1
        self.menu = False

    def move(self, row, col):
        self.row, self.col = row, col

    def line_end(self):
        self.col = 1
        if self.row < 24:
            self.row += 1
        else:
            del self.cells[1]
            self.cells.insert(24, [" "] * 81)
            self.row = 24

    def put_char(self, c):
        if self.col == 81:
            self.line_end()
        self.cells[self.row][self.col] = c
        self.col += 1

    def put_text(self, text):
        if len(text) > 81 - self.col and self.col != 1:
            self.line_end()
        for c in text:
            self.put_char(c)

    def put_line(self, text=""):
        self.put_text(text)
        self.line_end()

    def tab_to(self, k):
        t = (max(k, 1) - 1) % 80 + 1
        if self.col > t:
            self.line_end()
        while self.col < t:
            self.put_char(" ")

    def put_number(self, v):
        self.put_text(plain_form(v))

    def put_using(self, template, values):
        for c in using_text(template, values):
            self.put_char(c)
        self.line_end()

    def entry_field(self, row, first, cells):
        self.move(row, first)
        for i in range(1, cells + 1):
            self.put_line(SHADE)
            self.move(row, first + i)


class Printer:
    """The printer channel's byte stream: columns, tab moves, CR LF line ends."""

    def __init__(self):
        self.data = bytearray()
        self.col = 0

    def put_char(self, c):
        self.data += c.encode("latin-1")
        self.col = 0 if c == "\r" else self.col + (1 if c >= " " else 0)
        if c >= " " and self.col >= 80:
            self.line_end()

    def line_end(self):
        self.data += b"\r\n"
        self.col = 0

    def put_text(self, text):
        if self.col != 0 and (len(text) > 80 - self.col or len(text) >= 256):
            self.line_end()
        for c in text:
            self.put_char(c)

    def put_line(self, text=""):
        self.put_text(text)
        self.line_end()

    def tab_to(self, k):
        target = max(k - 1, 0) % 80
        if target < self.col:
            self.line_end()
        for _ in range(target - self.col):
            self.put_char(" ")

    def put_using(self, template, values):
        for c in using_text(template, values):
            self.put_char(c)
        self.line_end()


class Program:
    """Replays the program on a key script (one byte a key, Enter is CR)."""

    def __init__(self, keys):
        self.keys = keys
        self.pos = 0
        self.screen = Screen()
        self.printer = Printer()
        self.inputs = []  # (typed line, value read or the refusal) in order
        self.typed = []  # every typed line, in order

    # --- keys and line input -------------------------------------------------------
    def poll_key(self):
        if self.pos >= len(self.keys):
            raise InputEnded()
        self.pos += 1
        return self.keys[self.pos - 1]

    def _edit_line(self):
        end = self.keys.find("\r", self.pos)
        if end < 0:
            raise FatalEnd("Input past end of file")
        typed, self.pos = self.keys[self.pos:end], end + 1
        s = self.screen
        s.mark += 1
        self.typed.append(typed)
        for c in typed:
            s.cells[s.row][s.col] = c
            if s.col == 80:
                s.line_end()
                if c is typed[-1]:
                    s.cells[s.row][1] = " "
            else:
                s.col += 1
        s.line_end()
        return typed

    def input_number(self, prompt):
        s = self.screen
        while True:
            for c in prompt:
                s.put_char(c)
            if s.col == 81:
                s.line_end()
                s.put_char(" ")
                s.col -= 1
            typed = self._edit_line()
            try:
                value = read_number(typed)
                self.inputs.append((typed, value))
                return value
            except Refused as refusal:
                self.inputs.append((typed, refusal))
                if refusal.error:
                    s.line_end()
                    s.put_text(refusal.error)
                s.line_end()
                s.put_text("Redo from start")
                s.line_end()

    def input_empty_text(self, prompt):
        """InputText whose answer is not used: the scripts type an empty line there."""
        s = self.screen
        for c in prompt:
            s.put_char(c)
        typed = self._edit_line()
        assert typed.strip(" ") == "", "the scripts answer a text prompt with Enter"

    # --- the program ---------------------------------------------------------------
    def run(self):
        """Runs to the end of the script; returns the fatal message or None."""
        try:
            self.main_menu()
        except InputEnded:
            pass
        except FatalEnd as end:
            return end.message
        finally:
            self.screen.emit()
        return None

    def main_menu(self):
        screens = {"1": self.dipole, "2": self.yagi, "3": self.inverted_vee,
                   "4": self.full_wave_loop, "5": self.vertical, "6": self.quad,
                   "7": self.delta_loop}
        while True:
            self.screen.clear()
            self.screen.menu = True
            key = self.poll_key()
            if key == "9":
                self.screen.clear()
                return
            if key in screens:
                screens[key]()

    def store(self, x):
        try:
            return single(x)
        except Overflow:
            raise FatalEnd("Overflow") from None

    def split_feet_inches(self, length):
        inches = self.store(ext(12 * length))
        sign = (inches > 0) - (inches < 0)
        inches = abs(inches)
        feet = Fraction(math.floor(inches / 12))
        return feet, self.store(ext((inches - 12 * feet) * sign))

    def design_frame(self, heading, body):
        s = self.screen
        while True:
            s.clear()
            s.put_line(heading)
            s.entry_field(3, 42, 7)
            s.move(3, 1)
            freq = self.input_number(FREQ_PROMPT)
            if freq < 1:
                continue
            body(freq)
            s.move(22, 5)
            s.put_line(ANOTHER)
            if self.poll_key() not in "Yy":
                return

    def _lines(self, freq, rows):
        """The usual body: the yellow empty line, then (template, numerator, factor of
        the divisor, empty line behind) rows, each computed, split and written."""
        s = self.screen
        s.put_line()
        for template, numerator, factor, gap in rows:
            divisor = freq if factor == 1 else ext(freq * factor)
            feet, inches = self.split_feet_inches(self.store(ext(numerator / divisor)))
            s.put_using(template, [feet, inches])
            if gap:
                s.put_line()

    def dipole(self):
        self.design_frame("***** RUVAN - HALF WAVE DIPOLE DESIGN *****", lambda f: self._lines(
            f, [("NECESSARY DIPOLE LENGTH IS:  " + FEET_INCHES, 468, 1, True),
                ("ONE ARM IS:  " + FEET_INCHES, 468, 2, False)]))

    def yagi(self):
        def body(f):
            s = self.screen
            s.put_line()
            for label, numerator in (("DRIVEN ELEMENT LENGTH IS:  ", 476),
                                     ("REFLECTOR LENGTH IS:  ", 501),
                                     ("DIRECTOR LENGTH IS:  ", 450)):
                feet, inches = self.split_feet_inches(self.store(ext(numerator / f)))
                s.put_using(label + FEET_INCHES, [feet, inches])
                s.put_line()
            lower = self.split_feet_inches(self.store(ext(YAGI_LOWER / f)))
            upper = self.split_feet_inches(self.store(ext(YAGI_UPPER / f)))
            s.put_using("ELEMENT SPACING SHOULD BE NO LESS THAN:  " + FEET_INCHES, list(lower))
            s.put_using("AND NO GREATER THAN:  " + FEET_INCHES, list(upper))
        self.design_frame("***** RUVAN - THREE ELEMENT YAGI DESIGN *****", body)

    def inverted_vee(self):
        def body(f):
            s = self.screen
            while True:
                s.entry_field(4, 52, 2)
                s.move(4, 1)
                height = self.input_number(HEIGHT_PROMPT)
                s.put_line()
                leg = self.store(ext(468 / ext(f * 2)))
                squared = self.store(ext(ext(leg * leg) - ext(height * height)))
                if squared >= 0:
                    break
                s.put_text("ERROR - YOU CANNOT HAVE THE HIGHEST POINT THAT HIGH FOR ")
                s.put_number(f)
                s.put_line(" MHZ.!")
                s.put_line("        RE-ENTER THE HIGHEST POINT.")
            leg_split = self.split_feet_inches(leg)
            ground = self.split_feet_inches(self.store(ext_sqrt(squared)))
            s.put_using("ONE LEG OF THE INVERTED VEE WILL BE:  " + FEET_INCHES + " LONG,",
                        list(leg_split))
            s.put_using("AND WILL TOUCH GROUND:  " + FEET_INCHES + " FROM THE POLE BASE",
                        list(ground))
        self.design_frame("***** RUVAN - INVERTED VEE DESIGN *****", body)

    def full_wave_loop(self):
        self.design_frame("***** RUVAN - FULL WAVE LOOP DESIGN *****", lambda f: self._lines(
            f, [("LOOP IS: " + FEET_INCHES + " IN CIRCUMFERENCE", 1005, 1, True),
                ("4 SIDED LOOP:  " + FEET_INCHES + " PER SIDE", 1005, 4, True),
                ("3 SIDED LOOP:  " + FEET_INCHES + " PER SIDE", 1005, 3, False)]))

    def vertical(self):
        def body(f):
            s = self.screen
            s.put_line()
            antenna = self.split_feet_inches(self.store(ext(234 / f)))
            radials = self.split_feet_inches(self.store(ext(240 / f)))
            s.put_using("ANTENNA LENGTH IS:  " + FEET_INCHES, list(antenna))
            s.put_using("RADIALS ARE:  " + FEET_INCHES + " ", list(radials))
        self.design_frame("***** RUVAN - VERTICAL DESIGN *****", body)

    def delta_loop(self):
        rows = [(label + FEET_INCHES, numerator, factor, gap) for label, numerator, factor, gap in (
            ("DRIVEN ELEMENT CIRCUMFERENCE IS:  ", 1005, 1, True),
            ("REFLECTOR CIRCUMFERENCE IS:  ", 1050, 1, True),
            ("DIRECTOR CIRCUMFERENCE IS:  ", 968, 1, True),
            ("DRIVEN ELEMENT SIDE IS:  ", 1005, 3, True),
            ("REFLECTOR SIDE IS:  ", 1050, 3, True),
            ("DIRECTOR SIDE IS:  ", 968, 3, True),
            ("ELEMENT SPACING SHOULD BE NO LESS THAN:  ", Fraction(603, 4), 1, False),
            ("AND NO GREATER THAN:  ", 201, 1, False))]
        self.design_frame("***** RUVAN - DELTA LOOP DESIGN *****",
                          lambda f: self._lines(f, rows))

    # --- the quad ------------------------------------------------------------------
    def quad_split(self, length):
        feet = Fraction(int(length))  # toward zero
        hundredths = int((length - feet) * 1200)
        return [feet, self.store(ext(Fraction(hundredths, 100)))]

    def _quad_rows(self, out, results):
        """Rows 3 to 20 of the report, on the screen or on the printer."""
        refl_side, refl_wire, refl_drill, driven_side, driven_wire, driven_drill, boom = results

        def label_line(label, value, template=QUAD_TEMPLATE):
            out.put_text(label)
            out.put_using(template, self.quad_split(value))

        def tab_line(col, text):
            out.tab_to(col)
            out.put_line(text)

        tab_line(20, "REFLECTOR DIMENSIONS")
        tab_line(20, "*" * 20)
        out.put_line()
        label_line("SIDE LENGTH OF REFLECTOR IS:  ", refl_side)
        label_line("TOTAL WIRE LENGTH OF REFL IS: ", refl_wire)
        label_line("DRILL HOLE IN REFL SPIDER AT: ", refl_drill)
        out.put_line()
        out.put_line()
        tab_line(21, "DRIVEN DIMENSIONS")
        tab_line(21, "*" * 17)
        out.put_line()
        label_line("SIDE LENGTH OF DRIVEN IS: ", driven_side, "    " + QUAD_TEMPLATE)
        label_line("TOTAL WIRE LENGTH OF DRI. IS: ", driven_wire)
        label_line("DRILL HOLE IN DRI. SPIDER AT: ", driven_drill)
        out.put_line()
        out.put_line()
        out.tab_to(10)
        label_line("BOOM LENGTH IS: ", boom)
        tab_line(10, "*" * 38)

    def quad_results(self, q):
        refl_side = self.store(ext(258 / q))
        refl_wire = self.store(ext(4 * refl_side))
        refl_drill = self.store(ext_sqrt(ext(ext(refl_side * refl_side) / 2)))
        driven_side = self.store(ext(251 / q))
        driven_wire = self.store(ext(4 * driven_side))
        driven_drill = self.store(ext_sqrt(ext(ext(driven_side * driven_side) / 2)))
        boom = self.store(ext(118 / q))
        return refl_side, refl_wire, refl_drill, driven_side, driven_wire, driven_drill, boom

    def quad(self):
        s = self.screen
        s.clear()
        s.move(1, 1)
        s.put_line("***** MESKO - TWO ELEMENT QUAD DESIGN *****")
        s.move(10, 1)
        for line in QUAD_INTRODUCTION:
            s.put_line(line)
        s.put_line()
        self.input_empty_text("ENTER <CR> TO CONTINUE")
        while True:
            s.clear()
            s.move(14, 25)
            s.put_line("For example: 14.025")
            s.entry_field(11, 38, 7)
            s.move(10, 1)
            s.put_line()
            q = self.input_number(QUAD_PROMPT)
            if not q > 0:
                s.move(12, 10)
                s.put_line("Error in data entry. Try again....")
                continue
            results = self.quad_results(q)
            s.clear()
            s.tab_to(15)
            s.put_text("DESIGN FREQUENCY IS:")
            s.put_number(q)
            s.put_line("MHZ")
            s.put_line()
            self._quad_rows(s, results)
            while True:
                s.put_line()
                s.put_text("DO YOU WANT A HARD COPY OUTPUT (Y/N)?")
                s.put_line("")
                key = self.poll_key()
                if key in "YyNn":
                    break
                s.put_line("INVALID ENTRY, TRY AGAIN.")
            if key in "Yy":
                p = self.printer
                p.put_text("THE FREQUENCY IN MHZ IS:")
                p.put_using("###.###", [q])
                p.put_line()
                p.put_line()
                self._quad_rows(p, results)
            s.clear()
            s.move(20, 15)
            s.put_text("Do you want to rerun the program (Y/N)?")
            s.put_line("")
            if self.poll_key() not in "Yy":
                return


QUAD_INTRODUCTION = (
    "THE FOLLOWING PROGRAM IS FOR A TWO ELEMENT QUAD WITH A FEED IMPEDANCE",
    "OF 70 OHMS.  YOU WILL BE ASKED FOR A FREQUENCY IN MHZ.  THE PROGRAM",
    "WILL PROVIDE DATA DIMENSION OUTPUT IN FEET AND INCHES FOR THE SIDE OF",
    "THE QUAD, THE TOTAL WIRE LENGTH, THE DIAGONAL MEASUREMENT ALONG THE",
    "SPIDER OR SUPPORT MEMBER FROM THE BOOM CENTER, FOR THE DRIVEN ELEMENT",
    "AND THE REFLECTOR.  THE OPTIMUM BOOM LENGTH WILL ALSO BE GIVEN.",
)
