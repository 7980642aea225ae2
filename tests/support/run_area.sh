#!/usr/bin/env bash
# Runs a test area under the sanitizers: run_area.sh <program> [arguments...].
# LeakSanitizer's tracer, which stops the program's threads for the leak check at the end of a
# run, now and then crashes itself on a loaded machine ("Tracer caught signal 11" and "LeakSanitizer
# has encountered a fatal error") after every test has passed. That is the checker failing, not
# the area, so such a run is made once more, and says so; the second run's leak check counts.
# A failed test, a leak report, a sanitizer's finding or any other crash fails the area at once.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# A pipeline, so that the log is whole before it is read.
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}

if [ "$status" != 0 ] \
  && grep -q '^Tracer caught signal' "$log" \
  && grep -q 'LeakSanitizer has encountered a fatal error' "$log" \
  && ! grep -qE '^FAIL!|ERROR: LeakSanitizer: detected|ERROR: AddressSanitizer|runtime error:' "$log"; then
  echo "run_area: the leak checker's tracer crashed after the tests had passed; running the area once more"
  exec "$@"
fi
exit "$status"
