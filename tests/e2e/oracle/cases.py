"""Typed lines for the scripted runs: values in many written forms, refused lines,
restarts, and the crafted lines that only a faithful reader reads right."""

from fractions import Fraction

from values import (Refused, ilog2, pow2, next_single, plain_form, read_number, single,
                    single_bits, single_from_bits)

# Lines that are refused, with or without an error text.
REFUSED = ["7.15 MHZ", "7,15", "7.1.5", "7-", "1,5", "abc", "\"7\"", "1E39", "1D400", "7.5%",
           "40000%", "3.5E38", "3.4028236e38", "1e40!", "2147483648&", "1 2.5.", "+-3"]
# Lines below 1 MHz, which restart a design screen (0 or below restart the quad's).
BELOW_ONE = ["", "0", "0.5", "-5", "0.9999999", "-0", "&HFFFF", "    ", ".", "0.99999994",
             "-1E30", "1E-50"]
# Edges of the accepted range and values the tables of the designs lean on.
EDGES = ["1", "1.0", "0.99999999", "1.00000006", "1.0000001", "1.00000005", "1.005",
         "1.0049999952316284", "1.005000114440918", "1.05", "1.0499999523162842",
         "1.0500000715255737", "1.068", "1.08", "1.2", "7.15", "14.2", "14.025", "28.5",
         "39.000004", "999.99994", "1000", "1E30", "3.4E38", "3.40282346E38",
         "3.40282356e38", "340282346638528859811704183484516925440", "1e+38", "65535",
         "&HFFF", "&H7FFF", "&o1750", "&1750", "1e10", "12345678", "0.1e1"]


def decimal_exact(v):
    """The exact decimal expansion of a positive single, without trailing zeros."""
    num, den = v.numerator, v.denominator
    shift = den.bit_length() - 1  # den is a power of two
    whole, rest = divmod(num, den)
    if rest == 0:
        return str(whole)
    frac = str(rest * 5 ** shift).rjust(shift, "0").rstrip("0")
    return str(whole) + "." + frac


def shortest(v):
    """The shortest %g text that reads back as v."""
    for digits in range(1, 10):
        text = "%.*g" % (digits, float(v))
        if read_number(text) == v:
            return text
    return decimal_exact(v)


def _spaced(rng, text):
    """Blanks at random places between the characters of a decimal number."""
    out = ""
    for c in text:
        out += c
        if rng.random() < 0.25:
            out += " " * rng.randint(1, 2)
    return out.rstrip() if rng.random() < 0.5 else out


def _exponent_form(rng, text):
    """text (plain digits with an optional point) rewritten with an exponent."""
    if "e" in text.lower():
        return text
    whole, _, frac = text.partition(".")
    digits = (whole + frac).lstrip("0") or "0"
    point = len(whole.lstrip("0")) if whole.strip("0") else -(len(frac) - len(frac.lstrip("0")))
    shift = rng.randint(-3, 4)  # where the point stands in the new mantissa
    mantissa_point = max(1, min(len(digits), point - shift)) if rng.random() < 0.5 else len(digits)
    exp = point - mantissa_point
    mant = digits[:mantissa_point] + ("." + digits[mantissa_point:] if digits[mantissa_point:]
                                      else "")
    letter = rng.choice("EeDd")
    sign = "+" if exp >= 0 and rng.random() < 0.4 else ""
    if rng.random() < 0.2:
        mant = "0" * rng.randint(1, 3) + mant
    return mant + letter + sign + str(exp)


def _shifted(rng, v):
    """v's exact digits behind a point and a run of zeros, put back by the exponent:
    neither the leading zeros nor the digits beyond the 18th change the value."""
    text = decimal_exact(v)
    whole, _, frac = text.partition(".")
    digits = (whole + frac).lstrip("0")
    point = len(whole) if whole != "0" else -(len(frac) - len(frac.lstrip("0")))
    zeros = rng.randint(0, 25)
    return "0." + "0" * zeros + digits + rng.choice("EeDd") + str(point + zeros)


def typed_forms(rng, v, room):
    """A text that reads as the single v >= 0, in a randomly chosen form; at most
    `room` characters."""
    base = shortest(v)
    kind = rng.random()
    if kind < 0.25:
        text = base
    elif kind < 0.4:
        text = _exponent_form(rng, base if "e" not in base else decimal_exact(v))
    elif kind < 0.5:
        text = _spaced(rng, base)
    elif kind < 0.6:
        text = decimal_exact(v)  # often beyond 18 significant digits
    elif kind < 0.65:
        text = "%.25g" % float(v)
    elif kind < 0.75:
        text = "+" + base if rng.random() < 0.5 else " " * rng.randint(1, 3) + base
    elif kind < 0.85:
        text = base + rng.choice("!#")
    elif kind < 0.92 and v == int(v) and v < 2 ** 31:
        n = int(v)
        forms = ["%d&" % n, "%d#" % n]
        if n < 32768:
            forms.append("%d%%" % n)
        if n < 32768 or n >= 65536:  # in between, a radix form reads as a negative number
            forms += ["&H%X" % n, "&h%x" % n, "&H+%X" % n, "&O%o" % n, "&o%o" % n, "&%o" % n]
        text = rng.choice(forms)
    elif kind < 0.96:
        text = _shifted(rng, v)
    else:
        text = "0" * rng.randint(1, 30) + base if "e" not in base else base
    if len(text) > room or read_number(text) != v:
        text = base
    return text


def random_single(rng, low, high):
    """A single in [low, high]: half of them log-uniform over the bit patterns, half
    uniform in value."""
    if rng.random() < 0.5:
        lo, hi = single_bits(single(Fraction(low))), single_bits(single(Fraction(high)))
        return single_from_bits(rng.randint(lo, hi))
    return single(Fraction(rng.uniform(low, high)))


def _even(v):
    return single_bits(v) & 1 == 0


def tie_line(rng, low, high, room):
    """A line on, or just off, the midpoint of two neighbouring singles s1 < s2 whose
    plain forms differ. Read through the 18-digit cut and the nearest double it gives
    the even one of the two; the neighbours are chosen so that the slips a reader can
    make (rounding the decimal straight to single, or reading every digit) land on the
    other one."""
    form = rng.choice(["on", "above", "cut below", "cut above double midpoint",
                       "above double midpoint"])
    for _ in range(200):
        s1 = random_single(rng, low, high)
        s2 = next_single(s1)
        if plain_form(s1) == plain_form(s2):
            continue
        if form in ("above", "cut above double midpoint", "above double midpoint") \
                and not _even(s1):
            continue
        if form == "cut below" and not _even(s2):
            continue
        break
    mid = (s1 + s2) / 2
    exact = decimal_exact(mid)
    if form == "on":
        text = exact
    elif form == "above":
        text = exact + "0000001"  # above by far less than half a double's unit
    elif form == "cut below":
        text = _first_significant(exact, 18)  # just below the midpoint
    else:
        # Just above the midpoint of mid and the next double above it: the 18 digits
        # read below that midpoint (so mid, then the even single), all digits above it.
        d_mid = mid + pow2(ilog2(mid) - 53)
        if form == "cut above double midpoint" or len(decimal_exact(d_mid)) + 1 > room:
            text = _first_significant(decimal_exact(d_mid), 18) + "9" * 12
        else:
            text = decimal_exact(d_mid) + "1"
    return text[:room]


def _first_significant(text, count):
    """text cut after its first `count` significant digits."""
    seen, out = 0, ""
    for c in text:
        if seen == count:
            break
        out += c
        if c.isdigit() and (seen or c != "0"):
            seen += 1
    return out


def reads(line):
    """(value, refused) of a line."""
    try:
        return read_number(line), False
    except Refused:
        return None, True
