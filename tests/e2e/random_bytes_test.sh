#!/usr/bin/env bash
# Random bytes as keys through every screen, in scripted runs: stdin from a file,
# frames to a file, the printer to a file. Every run must end by the exit entry or
# the end of its input (0), a fatal report (1) or a break (130), with sound frames,
# sound printed lines and no sanitizer report.
#   random_bytes_test.sh path/to/vortelan
# VORTELAN_RANDOM_SEED repeats a run; VORTELAN_RANDOM_BYTES sets its size.
set -uo pipefail
bin=$1
seed=${VORTELAN_RANDOM_SEED:-$(( (RANDOM << 15) | RANDOM ))}
total=${VORTELAN_RANDOM_BYTES:-200000}
chunk=1000
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each run starts on one of the seven design screens in turn; the rest is random
# bytes, weighted towards digits, Enter and the answers so that entries get through.
perl -e '
  my ($seed, $total, $chunk, $dir) = @ARGV;
  srand($seed);
  my $runs = int(($total + $chunk - 1) / $chunk);
  for my $i (0 .. $runs - 1) {
    my $s = substr("1234567", $i % 7, 1);
    while (length($s) < $chunk) {
      my $r = rand();
      if    ($r < 0.40) { $s .= chr(int(rand(256))); }
      elsif ($r < 0.70) { $s .= chr(48 + int(rand(10))); }
      elsif ($r < 0.76) { $s .= "."; }
      elsif ($r < 0.86) { $s .= "\r"; }
      elsif ($r < 0.94) { $s .= substr("YyNn", int(rand(4)), 1); }
      else              { $s .= substr("E- ,\x08\x1b\t\x03", int(rand(8)), 1); }
    }
    open(my $f, ">:raw", sprintf("%s/keys%04d", $dir, $i)) or die;
    print $f $s;
    close($f);
  }' "$seed" "$total" "$chunk" "$work" || exit 1

# Frames: at most 25 rows of at most 80 characters, each frame closed by a form feed.
check_frames() {
  perl -CSD -e '
    local $/; my $all = <STDIN>;
    exit 0 if $all eq "";
    exit 2 unless $all =~ /\f\n\z/;
    for my $frame (split /^\f\n/m, $all) {
      my @rows = split /\n/, $frame, -1;
      pop @rows;
      exit 3 if @rows > 25;
      for (@rows) { exit 4 if length($_) > 80; }
    }' <"$1"
}

# Printed lines: CR LF at each line end, at most 80 characters, no form feed.
check_paper() {
  [ -f "$1" ] || return 0
  perl -e '
    local $/; my $all = <STDIN>;
    exit 5 if $all =~ /\f/ || $all =~ /\r(?!\n)/ || $all =~ /(?<!\r)\n/;
    for (split /\r\n/, $all) { exit 6 if length($_) > 80; }' <"$1"
}

fail() {
  local keys=$1
  shift
  echo "FAIL (seed $seed): $*" >&2
  echo "  keys: $keys (kept as /tmp/vortelan-random-$seed-$(basename "$keys"))" >&2
  cp "$keys" "/tmp/vortelan-random-$seed-$(basename "$keys")"
  echo "  stderr:" >&2
  head -c 4000 "$work/err" >&2
  echo "  repeat: VORTELAN_RANDOM_SEED=$seed bash $0 $bin" >&2
  exit 1
}

declare -A seen
for keys in "$work"/keys*; do
  rm -f "$work/lpt"
  VORTELAN_LPT1=$work/lpt timeout 60 "$bin" <"$keys" >"$work/frames" 2>"$work/err"
  status=$?
  seen[$status]=$(( ${seen[$status]:-0} + 1 ))
  if grep -qE 'Sanitizer|runtime error:' "$work/err"; then
    fail "$keys" "sanitizer report (status $status)"
  fi
  case $status in
    0) ;;
    1) grep -q . "$work/err" || fail "$keys" "status 1 without a report" ;;
    130) tail -n 30 "$work/frames" | grep -qF '*Break*' || fail "$keys" "status 130 without *Break*" ;;
    *) fail "$keys" "status $status" ;;
  esac
  check_frames "$work/frames" || fail "$keys" "malformed frames (check $?)"
  check_paper "$work/lpt" || fail "$keys" "malformed printed lines (check $?)"
done
summary=""
for status in "${!seen[@]}"; do summary+=" status $status: ${seen[$status]} runs;"; done
echo "random bytes: $total bytes, seed $seed;$summary"
