# Helpers for reading frames, the output of a run whose standard output is not a
# terminal: each frame is 25 rows, then a line holding a single form feed.
# Sourced by the scripted tests; not a test itself.

# frame FILE N: frame N (1-based) of a frames file, its 25 rows.
frame() {
  awk -v want="$2" '$0 == "\f" { n++; next } n + 1 == want { print }' "$1"
}

# rows ROW TEXT [ROW TEXT...]: the 25 rows of a frame from pairs of row number and
# text; the other rows are empty.
rows() {
  local -a lines=()
  local r
  for r in $(seq 1 25); do lines[r]=""; done
  while [ $# -gt 0 ]; do
    lines[$1]=$2
    shift 2
  done
  for r in $(seq 1 25); do printf '%s\n' "${lines[r]}"; done
}
