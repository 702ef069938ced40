"""Exact arithmetic for the expected screens: binary rounding, reading typed lines,
decimal digits of a single and the plain and field forms.

Every value is a fractions.Fraction holding the exact value of the binary number it
stands for; the rounding helpers turn an exact result into the nearest number of a
given binary format, ties to even.
"""

from fractions import Fraction
import math

EXT_BITS, EXT_EMIN = 64, -16382  # x87 extended
DBL_BITS, DBL_EMIN = 53, -1022
SGL_BITS, SGL_EMIN = 24, -126
SGL_LIMIT = Fraction(2) ** 128  # the first magnitude that no longer fits a single
DBL_LIMIT = Fraction(2) ** 1024

# Ties at the 16th digit are common (a single in [64, 128) has 17 significant digits),
# and they are broken to even. Recorded here are the ties whose other breaking would
# change a shorter rounding of the digits, and with it a shown number.
sensitive_ties = []


class Overflow(Exception):
    """A result too large for the format it is stored in."""


def pow2(e):
    return Fraction(2) ** e


def ilog2(a):
    """The E with 2**E <= a < 2**(E+1), for a Fraction a > 0."""
    e = a.numerator.bit_length() - a.denominator.bit_length()
    if e >= 0:
        if a.numerator < (a.denominator << e):
            e -= 1
    elif (a.numerator << -e) < a.denominator:
        e -= 1
    return e


def round_bits(x, bits, emin):
    """x rounded to `bits` significant bits (gradual underflow below 2**emin)."""
    if x == 0:
        return Fraction(0)
    a = abs(x)
    q = max(ilog2(a), emin) - (bits - 1)  # exponent of the last kept bit
    num, den = a.numerator, a.denominator
    if q >= 0:
        den <<= q
    else:
        num <<= -q
    n, r = divmod(num, den)
    if 2 * r > den or (2 * r == den and n & 1):
        n += 1
    result = Fraction(n) * pow2(q)
    return result if x > 0 else -result


def ext(x):
    return round_bits(x, EXT_BITS, EXT_EMIN)


def single(x):
    """Store: x rounded to single; Overflow when it does not fit."""
    r = round_bits(x, SGL_BITS, SGL_EMIN)
    if abs(r) >= SGL_LIMIT:
        raise Overflow()
    return r


def double(x):
    r = round_bits(x, DBL_BITS, DBL_EMIN)
    if abs(r) >= DBL_LIMIT:
        raise Overflow()
    return r


def ext_sqrt(x):
    """The correctly rounded extended square root of x >= 0."""
    if x == 0:
        return Fraction(0)
    # sqrt(x) * 2**k has at least EXT_BITS + 2 bits; r is its floor, `inexact` says
    # whether a fraction was cut. No rounding boundary lies strictly between r and r + 1,
    # so r + 1/2 stands in for any cut-off fraction.
    k = EXT_BITS + 2 - ilog2(x) // 2 + 1
    scaled = x * Fraction(4) ** k
    whole = scaled.numerator // scaled.denominator
    r = math.isqrt(whole)
    inexact = r * r != scaled
    value = Fraction(2 * r + 1, 2) if inexact else Fraction(r)
    return ext(value / pow2(k))


def single_from_bits(pattern):
    """The value of a single given as its 32-bit pattern (finite only)."""
    sign = -1 if pattern >> 31 else 1
    exp = (pattern >> 23) & 0xFF
    frac = pattern & 0x7FFFFF
    if exp == 0xFF:
        raise ValueError("not finite")
    if exp == 0:
        return sign * Fraction(frac) * pow2(-149)
    return sign * Fraction(frac | 0x800000) * pow2(exp - 150)


def single_bits(v):
    """The 32-bit pattern of the single v (finite, v == single(v))."""
    sign = 0x80000000 if v < 0 else 0
    a = abs(v)
    if a == 0:
        return sign
    e = ilog2(a)
    if e < -126:
        return sign | int(a * pow2(149))
    return sign | ((e + 127) << 23) | (int(a * pow2(23 - e)) & 0x7FFFFF)


def next_single(v):
    """The single just above v >= 0."""
    return single_from_bits(single_bits(v) + 1) if v > 0 else single_from_bits(1)


# ----- reading a typed line -------------------------------------------------------------

class Refused(Exception):
    """A typed line that does not read as a number; `error` is "Overflow",
    "Type mismatch" or None."""

    def __init__(self, error=None):
        super().__init__(error)
        self.error = error


def read_number(line):
    """The single that a typed line reads as, or Refused."""
    i, n = 0, len(line)

    def skip_spaces(j):
        while j < n and line[j] == " ":
            j += 1
        return j

    i = skip_spaces(i)
    if i < n and line[i] == "&":
        value, i = _read_radix(line, i + 1)
        i = skip_spaces(i)
        if i != n:
            raise Refused()
        return Fraction(value)

    negative = False
    if i < n and line[i] in "+-":
        negative = line[i] == "-"
        i = skip_spaces(i + 1)
    digits, point_at, seen_point = "", None, False
    while i < n and (line[i].isdigit() or (line[i] == "." and not seen_point)):
        if line[i] == ".":
            seen_point, point_at = True, len(digits)
        else:
            digits += line[i]
        i = skip_spaces(i + 1)
    has_exponent, exponent = False, 0
    if i < n and line[i] in "EeDd":
        has_exponent = True
        i = skip_spaces(i + 1)
        exp_negative = False
        if i < n and line[i] in "+-":
            exp_negative = line[i] == "-"
            i = skip_spaces(i + 1)
        exp_digits = ""
        while i < n and line[i].isdigit():
            exp_digits += line[i]
            i = skip_spaces(i + 1)
        exponent = int(exp_digits or "0") * (-1 if exp_negative else 1)
    mark = None
    if i < n and line[i] in "!#%&":
        mark = line[i]
        i += 1
    i = skip_spaces(i)
    if i != n:
        raise Refused()

    # The value: the first 18 significant digits, the rest counting only for the place
    # of the point.
    if point_at is None:
        point_at = len(digits)
    significant = digits.lstrip("0")
    lead = len(digits) - len(significant)
    kept = significant[:18]
    scale = exponent + (point_at - lead) - len(kept)  # value = int(kept) * 10**scale
    if mark in ("%", "&"):
        limit = 2 ** 15 if mark == "%" else 2 ** 31
        whole = int(digits or "0") * (-1 if negative else 1)
        if seen_point or has_exponent or not -limit <= whole < limit:
            raise Refused("Type mismatch")
        return single(Fraction(whole))
    if not kept:
        return Fraction(0)
    top = scale + len(kept)  # 10**(top-1) <= value < 10**top
    if top > 330:
        raise Refused("Overflow")
    if top < -400:
        return Fraction(0)
    exact = int(kept) * Fraction(10) ** scale
    try:
        value = single(double(exact))
    except Overflow:
        raise Refused("Overflow") from None
    return -value if negative else value


def _read_radix(line, i):
    n = len(line)
    base = 8
    if i < n and line[i] in "Hh":
        base, i = 16, i + 1
    elif i < n and line[i] in "Oo":
        i += 1
    negative = False
    if i < n and line[i] in "+-":
        negative, i = line[i] == "-", i + 1
    alphabet = "0123456789abcdef"[:base]
    start = i
    while i < n and line[i].lower() in alphabet:
        i += 1
    if i == start:
        raise Refused()
    value = int(line[start:i], base)
    if value >= 2 ** 32:
        raise Refused("Overflow")  # beyond 32 bits: never typed by the generators
    if negative:
        value = -value
    if 0 <= value <= 0xFFFF:
        value = value - 0x10000 if value >= 0x8000 else value
    else:
        value &= 0xFFFFFFFF
        value = value - 2 ** 32 if value >= 2 ** 31 else value
    return value, i


# ----- decimal digits and the number forms ----------------------------------------------

def decimal_form(v):
    """(negative, digits, e): the single's exact value cut to 16 significant digits,
    rounded to nearest, trailing zeros removed; value == int(digits) * 10**e."""
    if v == 0:
        return False, "0", 0
    a = abs(v)
    k = math.floor(math.log10(float(a))) if a > Fraction(1, 10 ** 300) else -46
    while Fraction(10) ** k > a:
        k -= 1
    while Fraction(10) ** (k + 1) <= a:
        k += 1
    scaled = a * Fraction(10) ** (15 - k)
    n, r = divmod(scaled.numerator, scaled.denominator)
    tie = 2 * r == scaled.denominator
    if tie and _tie_matters(n, k - 15):
        sensitive_ties.append(v)
    if 2 * r > scaled.denominator or (tie and n & 1):
        n += 1
    e = k - 15
    if n == 10 ** 16:
        n, e = 10 ** 15, e + 1
    digits = str(n)
    stripped = digits.rstrip("0")
    return v < 0, stripped, e + len(digits) - len(stripped)


def _tie_matters(down, e):
    """Whether the digits down and down + 1 (times 10**e) round apart at some length."""
    def value(digits, exp):
        return int(digits) * Fraction(10) ** exp
    return any(value(*round_digits(str(down), e, k)) != value(*round_digits(str(down + 1), e, k))
               for k in range(1, 16))


def round_digits(digits, e, k):
    """The digit string rounded to k digits, halves away from zero."""
    if len(digits) <= k:
        return digits, e
    dropped = len(digits) - k
    up = digits[k] >= "5"
    e += dropped
    if k == 0:
        digits = "1" if up else "0"
    else:
        digits = digits[:k]
        if up:
            digits = str(int(digits) + 1)  # a carry out of the first digit lengthens it
            if len(digits) > k:
                digits, e = digits[:-1], e + 1
    if digits != "0":
        stripped = digits.rstrip("0")
        e += len(digits) - len(stripped)
        digits = stripped
    return digits, e


def plain_form(v):
    """The text that PutNumber writes for v, sign blank and trailing blank included."""
    negative, digits, e = decimal_form(v)
    digits, e = round_digits(digits, e, 7)
    d = len(digits)
    if digits == "0":
        body = "0"
    elif -7 <= e <= 7 and d + e <= 7:
        if d + e > 0:
            body = digits[: d + e] + "0" * max(e, 0)
            if d + e < d:
                body += "." + digits[d + e:]
        else:
            body = "." + "0" * -(d + e) + digits
    else:
        x = e + d - 1
        body = digits[0] + ("." + digits[1:] if d > 1 else "")
        body += "E" + ("-" if x < 0 else "+") + "%02d" % abs(x)
    return ("-" if negative else " ") + body + " "


def _integer_and_decimals(digits, e, m):
    """The integer digits ("" below 1) and m decimals (cut) of int(digits) * 10**e."""
    if e >= 0:
        whole, frac = int(digits) * 10 ** e, ""
    else:
        whole, rest = divmod(int(digits), 10 ** -e)
        frac = str(rest).rjust(-e, "0")
    return (str(whole) if whole else ""), (frac + "0" * m)[:m]


def field_form(v, n, p, m):
    """The text of v formatted into a field of n digits, p points and m decimals."""
    negative, digits, e = decimal_form(v)
    k0 = len(digits) + e
    if k0 + m >= 0:
        digits, e = round_digits(digits, e, k0 + m)
    if digits == "0":
        digits, e = "0", 0
    whole, frac = _integer_and_decimals(digits, e, m)
    k, s = len(whole), 1 if negative else 0
    sign = "-" if negative else ""
    point = "." + frac if p else ""
    if k + s <= n:
        lead = "0" if k == 0 and k + s < n else ""
        text = sign + lead + whole + point
        return text.rjust(n + p + m)
    if k + s - n <= 4:
        return "%" + sign + whole + point
    j = n - 1
    _, odigits, oe = decimal_form(v)
    rdigits, re_ = round_digits(odigits, oe, j + m)
    x = len(rdigits) + re_ - j
    mant = (rdigits + "0" * (j + m))[: j + m]
    text = ("-" if negative else " ") + mant[:j] + ("." + mant[j:] if p else "")
    return "%" + text + "E" + ("-" if x < 0 else "+") + "%02d" % abs(x)


def _fields(template):
    """[(literal before, (n, p, m) or None)] covering the template; the last entry holds
    the trailing literal text and no field."""
    parts, literal, i = [], "", 0
    while i < len(template):
        if template[i] == "#":
            j = i
            while j < len(template) and template[j] == "#":
                j += 1
            nn, pp, mm = j - i, 0, 0
            if j + 1 < len(template) and template[j] == "." and template[j + 1] == "#":
                pp, k = 1, j + 1
                while k < len(template) and template[k] == "#":
                    k += 1
                mm, j = k - j - 1, k
            parts.append((literal, (nn, pp, mm)))
            literal, i = "", j
        else:
            literal += template[i]
            i += 1
    parts.append((literal, None))
    return parts


def using_text(template, values):
    """The characters that PutUsing writes for its values, without the line end."""
    parts = _fields(template)
    if all(field is None for _, field in parts):
        raise ValueError("template without a field")
    out, pos = "", 0  # pos: index of the pending field in parts, or None
    pending = None
    for value in values:
        if pending is None:
            pos = 0
            out += parts[0][0]
        literal, (n, p, m) = parts[pos]
        out += field_form(value, n, p, m)
        pos += 1
        out += parts[pos][0]
        pending = pos if parts[pos][1] is not None else None
    return out
