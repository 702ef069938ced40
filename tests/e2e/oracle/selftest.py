"""The oracle checked against the worked examples of the rules it follows, so that a
slip in the oracle shows up as itself and not as a fault of the program."""

from fractions import Fraction

from screens import Program
from values import (Refused, field_form, plain_form, read_number, single_from_bits,
                    using_text)

PLAIN = [("7.15", " 7.15 "), ("14.2", " 14.2 "), ("14.025", " 14.025 "), ("0", " 0 "),
         ("0.5", " .5 "), ("-0.25", "-.25 "), ("-3", "-3 "), ("100", " 100 "),
         ("1234567", " 1234567 "), ("1234567.8", " 1234568 "),
         ("12345678", " 1.234568E+07 "), ("0.1234567", " .1234567 "),
         ("0.01234567", " 1.234567E-02 "), ("0.0000001", " .0000001 "),
         ("0.00000001", " 1E-08 "), ("3.4E+38", " 3.4E+38 ")]

FIELDS = [  # value, then "###.##", "##.##", "###", "###.###"
    ("0", "  0.00", " 0.00", "  0", "  0.000"),
    ("0.5", "  0.50", " 0.50", "  1", "  0.500"),
    ("0.125", "  0.13", " 0.13", "  0", "  0.125"),
    ("2.675", "  2.67", " 2.67", "  3", "  2.675"),
    ("5.75", "  5.75", " 5.75", "  6", "  5.750"),
    ("11.996", " 12.00", "12.00", " 12", " 11.996"),
    ("16.47887", " 16.48", "16.48", " 16", " 16.479"),
    ("99.996", "100.00", "%100.00", "100", " 99.996"),
    ("123.45", "123.45", "%123.45", "123", "123.450"),
    ("999.994", "999.99", "%999.99", "%1000", "999.994"),
    ("1005", "%1005.00", "%1005.00", "%1005", "%1005.000"),
    ("2580000", "%2580000.00", "% 2.58E+06", "%2580000", "%2580000.000"),
    ("25800000", "% 25.80E+06", "% 2.58E+07", "% 26E+06", "% 25.800E+06"),
    ("-5.5", " -5.50", "-5.50", " -6", " -5.500"),
    ("-0.001", " -0.00", "-0.00", " -0", " -0.001"),
    ("-123.45", "%-123.45", "%-123.45", "%-123", "%-123.450")]

READS = [("7.15", single_from_bits(0x40E4CCCD)), (" +7.15 ", single_from_bits(0x40E4CCCD)),
         ("715E-2", single_from_bits(0x40E4CCCD)), ("7.15!", single_from_bits(0x40E4CCCD)),
         ("7 . 15", single_from_bits(0x40E4CCCD)), ("1 000", 1000), ("- 7 . 5", Fraction(-15, 2)),
         ("7E", 7), ("", 0), ("   ", 0), (".", 0), ("1E-50", 0), ("&H10", 16), ("&17", 15),
         ("&HFFFF", -1), ("7%", 7)]
REFUSALS = [("7.15 MHZ", None), ("7,15", None), ("7.1.5", None), ("7-", None),
            ('"7"', None), ("1,5", None), ("1E39", "Overflow"), ("1E400", "Overflow"),
            ("7.5%", "Type mismatch")]


def _pair(feet, inches):
    return "%s FEET, %s INCHES" % (feet.rjust(6), inches.rjust(6))


# (keys, [(row, text that the row holds)]) for result screens, from the worked examples.
SCREENS = [
    ("114.2\r", [(5, _pair("32.00", "11.49")), (7, _pair("16.00", "5.75"))]),
    ("17.15\r", [(5, _pair("65.00", "5.45")), (7, _pair("32.00", "8.73"))]),
    ("128.5\r", [(5, _pair("16.00", "5.05")), (7, _pair("8.00", "2.53"))]),
    ("11\r", [(5, _pair("468.00", "0.00")), (7, _pair("234.00", "0.00"))]),
    ("11E8\r", [(5, _pair("0.00", "0.00")), (7, _pair("0.00", "0.00"))]),
    ("21\r", [(5, _pair("476.00", "0.00")), (7, _pair("501.00", "0.00")),
              (9, _pair("450.00", "0.00")), (11, _pair("140.00", "4.80")),
              (12, _pair("187.00", "2.40"))]),
    ("214.2\r", [(5, _pair("33.00", "6.25")), (7, _pair("35.00", "3.38")),
                 (9, _pair("31.00", "8.28")), (11, _pair("9.00", "10.65")),
                 (12, _pair("13.00", "2.20"))]),
    ("228.5\r", [(5, _pair("16.00", "8.42")), (7, _pair("17.00", "6.95")),
                 (9, _pair("15.00", "9.47")), (11, _pair("4.00", "11.12")),
                 (12, _pair("6.00", "6.82"))]),
    ("21.2\r", [(11, _pair("117.00", "0.00"))]),
    ("21.08\r", [(11, _pair("130.00", "0.00"))]),
    ("314.2\r10\r", [(6, _pair("16.00", "5.75")), (7, _pair("13.00", "1.17"))]),
    ("37.15\r30\r", [(6, _pair("32.00", "8.73")), (7, _pair("13.00", "0.95"))]),
    ("31\r234\r", [(6, _pair("234.00", "0.00")), (7, _pair("0.00", "0.00"))]),
    ("31\r0\r", [(7, _pair("234.00", "0.00"))]),
    ("31\r-100\r", [(6, _pair("234.00", "0.00")), (7, _pair("211.00", "6.67"))]),
    ("314.2\r20\r10\r", [(6, _pair("16.00", "5.75")), (7, _pair("13.00", "1.17"))]),
    ("41\r", [(5, "%1005.00 FEET,   0.00 INCHES"), (7, _pair("251.00", "3.00")),
              (9, _pair("335.00", "0.00"))]),
    ("41.0049999952316284\r", [(5, "%1000.00 FEET,   0.00 INCHES")]),
    ("41.005000114440918\r", [(5, _pair("999.00", "12.00"))]),
    ("414.2\r", [(5, _pair("70.00", "9.30")), (7, _pair("17.00", "8.32")),
                 (9, _pair("23.00", "7.10"))]),
    ("47.15\r", [(5, _pair("140.00", "6.71")), (7, _pair("35.00", "1.68")),
                 (9, _pair("46.00", "10.24"))]),
    ("428.5\r", [(5, _pair("35.00", "3.16")), (7, _pair("8.00", "9.79")),
                 (9, _pair("11.00", "9.05"))]),
    ("41.068\r", [(9, _pair("313.00", "8.04"))]),
    ("51\r", [(5, _pair("234.00", "0.00")), (6, _pair("240.00", "0.00") + " ")]),
    ("514.2\r", [(5, _pair("16.00", "5.75")), (6, _pair("16.00", "10.82"))]),
    ("57.15\r", [(5, _pair("32.00", "8.73")), (6, _pair("33.00", "6.80"))]),
    ("528.5\r", [(5, _pair("8.00", "2.53")), (6, _pair("8.00", "5.05"))]),
    ("71\r", [(5, "%1005.00 FEET,   0.00 INCHES"), (7, "%1050.00 FEET,   0.00 INCHES"),
              (9, _pair("968.00", "0.00")), (11, _pair("335.00", "0.00")),
              (13, _pair("350.00", "0.00")), (15, _pair("322.00", "8.00")),
              (17, _pair("150.00", "9.00")), (18, _pair("201.00", "0.00"))]),
    ("714.2\r", [(5, _pair("70.00", "9.30")), (7, _pair("73.00", "11.32")),
                 (9, _pair("68.00", "2.03")), (11, _pair("23.00", "7.10")),
                 (13, _pair("24.00", "7.77")), (15, _pair("22.00", "8.68")),
                 (17, _pair("10.00", "7.39")), (18, _pair("14.00", "1.86"))]),
    ("728.5\r", [(5, _pair("35.00", "3.16")), (7, _pair("36.00", "10.11")),
                 (9, _pair("33.00", "11.58")), (11, _pair("11.00", "9.05")),
                 (13, _pair("12.00", "3.37")), (15, _pair("11.00", "3.86")),
                 (17, _pair("5.00", "3.47")), (18, _pair("7.00", "0.63"))]),
    ("71.068\r", [(11, _pair("313.00", "8.04"))]),
    ("71.05\r", [(7, "%1000.00 FEET,   0.00 INCHES")]),
    ("71.0500000715255737\r", [(7, _pair("999.00", "12.00"))]),
]


def _quad(feet, inches):
    return "%s FEET, %s INCHES" % (feet.rjust(3), inches.rjust(5))


QUAD = [  # frequency, then the seven results in report order
    ("14.25", ["18", "1.26"], ["72", "5.05"], ["12", "9.62"], ["17", "7.36"], ["70", "5.47"],
     ["12", "5.46"], ["8", "3.36"]),
    ("7.15", ["36", "1.00"], ["144", "4.02"], ["25", "6.18"], ["35", "1.25"],
     ["140", "5.03"], ["24", "9.87"], ["16", "6.04"]),
    ("28.5", ["9", "0.63"], ["36", "2.52"], ["6", "4.81"], ["8", "9.68"], ["35", "2.73"],
     ["6", "2.73"], ["4", "1.68"]),
    ("1", ["258", "0.00"], ["%1032", "0.00"], ["182", "5.20"], ["251", "0.00"],
     ["%1004", "0.00"], ["177", "5.80"], ["118", "0.00"]),
]
QUAD_ROWS = [6, 7, 8, 14, 15, 16, 19]
PRINTED_FIRST = [("14.25", "THE FREQUENCY IN MHZ IS: 14.250"),
                 ("7.15", "THE FREQUENCY IN MHZ IS:  7.150"),
                 ("144.2", "THE FREQUENCY IN MHZ IS:144.200")]


def _result_frame(keys):
    """The last design screen or quad report of a replay, as rows, and the replay."""
    program = Program(keys)
    program.run()
    results = [f for f in program.screen.frames
               if "RUVAN" in f.split("\n")[0] or "DESIGN FREQUENCY IS" in f.split("\n")[0]]
    return results[-1].split("\n"), program


def run():
    """The number of examples the oracle gets wrong (each one printed)."""
    bad = []
    for text, want in PLAIN:
        got = plain_form(read_number(text))
        if got != want:
            bad.append("plain form of %s: %r, expected %r" % (text, got, want))
    for text, *want in FIELDS:
        for (n, p, m), w in zip([(3, 1, 2), (2, 1, 2), (3, 0, 0), (3, 1, 3)], want):
            got = field_form(read_number(text), n, p, m)
            if got != w:
                bad.append("field %d.%d of %s: %r, expected %r" % (n, m, text, got, w))
    lines = [("NECESSARY DIPOLE LENGTH IS:  ###.## FEET, ###.## INCHES", ["65", "5.45"],
              "NECESSARY DIPOLE LENGTH IS:   65.00 FEET,   5.45 INCHES"),
             ("    ### FEET, ##.## INCHES", ["16", "5.5"], "     16 FEET,  5.50 INCHES"),
             ("###.###", ["14.025"], " 14.025")]
    for template, texts, want in lines:
        got = using_text(template, [read_number(t) for t in texts])
        if got != want:
            bad.append("template %r: %r, expected %r" % (template, got, want))
    for text, want in READS:
        got = read_number(text)
        if got != want:
            bad.append("reading %r: %s, expected %s" % (text, got, want))
    for text, error in REFUSALS:
        try:
            bad.append("reading %r: %s, expected a refusal" % (text, read_number(text)))
        except Refused as refusal:
            if refusal.error != error:
                bad.append("reading %r: refused with %r, expected %r" % (text, refusal.error, error))
    for keys, rows in SCREENS:
        frame, _ = _result_frame(keys + "n")
        for row, want in rows:
            if want.rstrip() not in frame[row - 1]:
                bad.append("keys %r, row %d: %r, expected it to hold %r"
                           % (keys, row, frame[row - 1], want))
    split = Program("")
    for length, feet, inches in [(Fraction(67, 2), 33, 6), (Fraction(1, 4), 0, 3), (0, 0, 0),
                                 (Fraction(-5, 2), 2, -6)]:
        if split.split_feet_inches(length) != (feet, inches):
            bad.append("split of %s: %s" % (length, split.split_feet_inches(length)))
    for freq, *results in QUAD:
        report, _ = _result_frame("6\r%s\ryn" % freq)
        for row, (feet, inches) in zip(QUAD_ROWS, results):
            if not report[row - 1].endswith(_quad(feet, inches)):
                bad.append("quad %s, row %d: %r" % (freq, row, report[row - 1]))
    for freq, want in PRINTED_FIRST:
        _, program = _result_frame("6\r%s\ryn" % freq)
        printed = bytes(program.printer.data).decode("latin-1").split("\r\n")
        if printed[0] != want or len(printed) != 22 or printed[21] != "":
            bad.append("quad copy at %s: %r" % (freq, printed[:2]))
    _, program = _result_frame("6\r14.25\ryn")
    printed = bytes(program.printer.data).decode("latin-1").split("\r\n")
    if printed[3] != " " * 19 + "REFLECTOR DIMENSIONS" or \
            printed[6] != "SIDE LENGTH OF REFLECTOR IS:   18 FEET,  1.26 INCHES":
        bad.append("quad copy at 14.25: %r" % printed[3:7])
    for line in bad:
        print("oracle self-check: " + line)
    return len(bad)
