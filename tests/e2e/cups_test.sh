#!/usr/bin/env bash
# A hard copy through a real spooler: a private CUPS daemon with a queue that writes
# to a file, reached as VORTELAN_LPT1='|lp -d <queue>'. The file must hold the bytes sent.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh" "$1"
set -e
program=$VORTELAN
printer_tool=$(dirname "$program")/lpt_print

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: cups_test needs root to run its own CUPS daemon"
  exit 0
fi
for tool in cupsd lpadmin lp lpstat; do
  if ! command -v "$tool" >/dev/null && [ ! -x "/usr/sbin/$tool" ]; then
    echo "cups_test: $tool is missing (scripts/setup.sh installs it)" >&2
    exit 1
  fi
done
export PATH=$PATH:/usr/sbin

dir=$(mktemp -d /tmp/vortelan-cups-XXXXXX)
chmod 755 "$dir"
cupsd_pid=
# The daemon's logs when the test failed, then the daemon and its folder go.
cups_cleanup() {
  if [ "$status" -ne 0 ]; then
    for log in "$dir"/log/*; do
      [ -s "$log" ] && { echo "--- $log" >&2; tail -n 30 "$log" >&2; }
    done
  fi
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
on_exit cups_cleanup

mkdir -p "$dir"/{etc/ppd,spool/tmp,cache,state,log,bin}
socket=$dir/cups.sock
cat > "$dir/etc/cupsd.conf" <<CONF
Listen $socket
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
CONF
cat > "$dir/etc/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
CONF

# The filter of the queue: the job's bytes as they came.
cat > "$dir/bin/passthru" <<'FILTER'
#!/bin/sh
if [ -n "$6" ]; then exec cat "$6"; else exec cat; fi
FILTER
chmod 755 "$dir/bin/passthru"
cat > "$dir/raw.ppd" <<PPD
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "VTRAW.PPD"
*Manufacturer: "Test"
*Product: "(Raw file)"
*ModelName: "Raw file"
*ShortNickName: "Raw file"
*NickName: "Raw file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*cupsFilter: "text/plain 0 $dir/bin/passthru"
*cupsFilter: "application/vnd.cups-raw 0 $dir/bin/passthru"
*OpenUI *PageSize: PickOne
*DefaultPageSize: Letter
*PageSize Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: Letter
*ImageableArea Letter: "0 0 612 792"
*DefaultPaperDimension: Letter
*PaperDimension Letter: "612 792"
PPD

cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER=$socket
for _ in $(seq 100); do
  [ -S "$socket" ] && lpstat -r >/dev/null 2>&1 && break
  kill -0 "$cupsd_pid" 2>/dev/null || fail "cupsd did not start"
  sleep 0.1
done
lpstat -r >/dev/null 2>&1 || fail "cupsd does not answer on $socket"

out=$dir/out/copy.prn
mkdir -p "$dir/out"
chmod 777 "$dir/out"
lpadmin -p vtest -E -v "file://$out" -P "$dir/raw.ppd" 2>"$dir/lpadmin.err" ||
  fail "lpadmin: $(cat "$dir/lpadmin.err")"

# The quad's hard copy for 14.25 MHz, as the program prints it.
copy='THE FREQUENCY IN MHZ IS: 14.250


                   REFLECTOR DIMENSIONS
                   ********************

SIDE LENGTH OF REFLECTOR IS:   18 FEET,  1.26 INCHES'
printf '%s\n' "$copy" > "$dir/copy.txt"
sed 's/$/\r/' "$dir/copy.txt" > "$dir/expected.prn"  # every line ends in CR LF

VORTELAN_LPT1='|lp -d vtest' "$printer_tool" <"$dir/copy.txt" 2>"$dir/print.err" ||
  fail "printing failed: $(cat "$dir/print.err")"

for _ in $(seq 300); do
  [ -z "$(lpstat -o vtest 2>/dev/null)" ] && [ -s "$out" ] && break
  sleep 0.1
done
[ -s "$out" ] || fail "the queue wrote nothing to $out"
if ! cmp -s "$out" "$dir/expected.prn"; then
  echo "expected:" >&2; od -c "$dir/expected.prn" | head -20 >&2
  echo "got:" >&2; od -c "$out" | head -20 >&2
  fail "the spooled copy differs from the bytes sent"
fi

# A queue that does not exist: the spooler's own complaint, after the program, status 1.
status=0
echo LINE | VORTELAN_LPT1='|lp -d no-such-queue' "$printer_tool" 2>"$dir/missing.err" || status=$?
[ "$status" -eq 1 ] || fail "status $status for a missing queue"
grep -q 'printer command "lp -d no-such-queue" failed: lp: ' "$dir/missing.err" ||
  fail "no spooler message: $(cat "$dir/missing.err")"

echo "cups_test: ok"
