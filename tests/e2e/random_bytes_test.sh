#!/usr/bin/env bash
# Random bytes as keys through every screen, in scripted runs: stdin from a file,
# frames to a file, the printer to a file. Every run must end by the exit entry or
# the end of its input (0), a fatal report (1) or a break (130), with sound frames,
# sound printed lines and no sanitizer report.
#   random_bytes_test.sh path/to/vortelan
# VORTELAN_RANDOM_SEED repeats a run; VORTELAN_RANDOM_BYTES sets its size.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"
bin=$VORTELAN
seed=${VORTELAN_RANDOM_SEED:-$(( (RANDOM << 15) | RANDOM ))}
total=${VORTELAN_RANDOM_BYTES:-200000}
chunk=1000
work=$WORK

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
      else              { $s .= substr("E- ,\x08\x1b\t", int(rand(7)), 1); }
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

# The last frame with its rows joined, so that a text wrapped at column 80 is whole.
last_frame_text() {
  perl -CSD -e 'local $/; my @f = split /^\f\n/m, <STDIN>; my $l = $f[-1] // ""; $l =~ s/\n//g; print $l' <"$1"
}

# One run on one key file; a fault is described in its folder's file "fault".
run_one() {
  local keys=$1 dir=$1.run
  mkdir -p "$dir"
  VORTELAN_LPT1=$dir/lpt timeout 60 "$bin" <"$keys" >"$dir/frames" 2>"$dir/err"
  local status=$?
  echo "$status" >"$dir/status"
  local fault=""
  if grep -qE 'Sanitizer|runtime error:' "$dir/err"; then
    fault="sanitizer report (status $status)"
  else
    case $status in
      0) ;;
      1) grep -q . "$dir/err" || fault="status 1 without a report" ;;
      130) last_frame_text "$dir/frames" | grep -qF '*Break*' || fault="status 130 without *Break*" ;;
      *) fault="status $status" ;;
    esac
  fi
  if [ -z "$fault" ]; then
    check_frames "$dir/frames" || fault="malformed frames (check $?)"
  fi
  if [ -z "$fault" ]; then
    check_paper "$dir/lpt" || fault="malformed printed lines (check $?)"
  fi
  [ -z "$fault" ] || echo "$fault" >"$dir/fault"
}

# The runs wait mostly on the program's pauses, so several go at once.
parallel=8
running=0
for keys in "$work"/keys????; do
  run_one "$keys" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

declare -A seen
for keys in "$work"/keys????; do
  dir=$keys.run
  if [ -f "$dir/fault" ]; then
    saved=/tmp/vortelan-random-$seed-$(basename "$keys")
    cp "$keys" "$saved"
    echo "FAIL (seed $seed): $(cat "$dir/fault")" >&2
    echo "  keys kept as $saved" >&2
    echo "  stderr:" >&2
    head -c 4000 "$dir/err" >&2
    echo "  repeat: VORTELAN_RANDOM_SEED=$seed bash $0 $bin" >&2
    exit 1
  fi
  status=$(cat "$dir/status")
  seen[$status]=$(( ${seen[$status]:-0} + 1 ))
done
summary=""
for status in "${!seen[@]}"; do summary+=" status $status: ${seen[$status]} runs;"; done
echo "random bytes: $total bytes, seed $seed;$summary"
