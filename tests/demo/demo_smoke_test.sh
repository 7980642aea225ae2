#!/usr/bin/env bash
# Starts scripts/demo offscreen with every peer and checks that the app finds and connects to
# the streamer, that the home page shows the cloud's rows (the home's requests), that each
# peer received what the app asks of it, that the streamer's control and audio-settings routes
# answer over the demo's network, that a notification typed on standard input reaches the app
# and a health typed there is what the streamer's health checks answer, that the app runs as the
# user who started the demo through sudo (run by root alone, the test stands in for one with
# "nobody"), and that nothing is left behind: namespaces, processes, temporary folders.
#   demo_smoke_test.sh BUILD      (exit 77: skipped)
set -uo pipefail
build=${1:?usage: demo_smoke_test.sh BUILD}
root=$(cd "$(dirname "$0")/../.." && pwd)

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: the demo makes network namespaces, which needs root (sudo ctest -R '^demo$')"
  exit 77
fi
if ! reason=$("$root/scripts/demo" --check 2>&1); then
  echo "SKIP: the demo cannot run here: $reason"
  exit 77
fi
for program in "$build/bin/orvia_one" "$build/tools/fake_streamer"; do
  [ -x "$program" ] || { echo "FAIL: $program is not built"; exit 1; }
done

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
tmp=$(mktemp -d /tmp/orvia-demo-test.XXXXXX)
demo_pid=""
cleanup() {
  [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
  exec 3>&- 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# waits SECONDS CONDITION...: true once the command succeeds, checking every 0.2 s.
waits() {
  local limit=$(($1 * 5))
  shift
  for _ in $(seq 1 "$limit"); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}
logged() { grep -qE "$2" "$1" 2>/dev/null; }
# http NAMESPACE METHOD HOST PORT PATH: the whole answer to a plain HTTP/1.1 request with an
# empty JSON body, made from inside the namespace (bash's own /dev/tcp, no client needed).
http() {
  ip netns exec "$1" timeout 5 bash -c '
    exec 9<>"/dev/tcp/$2/$3" || exit 1
    printf "%s %s HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n" "$1" "$4" "$2" >&9
    printf "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}" >&9
    cat <&9' http "$2" "$3" "$4" "$5" 2>/dev/null
}

# The user the demo runs the app as: the one who started the test through sudo, else "nobody"
# where there is one (else root). The frame goes to a folder of theirs.
demo_user=${SUDO_USER:-}
if [ -z "$demo_user" ] || [ "$demo_user" = root ]; then
  demo_user=""
  getent passwd nobody >/dev/null && demo_user=nobody
fi
mkdir "$tmp/frames"
if [ -n "$demo_user" ]; then
  chown "$demo_user" "$tmp/frames"
  chmod 711 "$tmp"
fi
mkfifo "$tmp/input"
frame=$tmp/frames/first-frame.png
SUDO_USER=$demo_user QT_QPA_PLATFORM=offscreen ORVIA_DEMO_CONNECTED=1 ORVIA_GRAB_FIRST_FRAME=$frame \
  ORVIA_GRAB_AFTER_MS=20000 "$root/scripts/demo" "$build" <"$tmp/input" >"$tmp/demo.out" 2>&1 &
demo_pid=$!
# The demo's standard input stays open until the end, as a terminal's would.
exec 3>"$tmp/input"

if ! waits 60 logged "$tmp/demo.out" "its requests: /tmp/orvia-demo\.[^ ]*/streamer\.log"; then
  cat "$tmp/demo.out"
  echo "FAIL: the demo did not start the app"
  exit 1
fi
work=$(grep -oE "/tmp/orvia-demo\.[A-Za-z0-9]+" "$tmp/demo.out" | head -1)
tag=$demo_pid
app_ns=orvia-demo-app-$tag
streamer_log=$work/streamer.log
cloud_log=$work/cloud.log
subnet=$(grep -oE "app at 198\.1[89]\.[0-9]+" "$tmp/demo.out" | head -1 | cut -d' ' -f3)

# The app runs as that user, never as root when there is one.
app_program=$(realpath "$build/bin/orvia_one")
app_uids() {
  for pid in $(ip netns pids "$app_ns"); do
    [ "$(readlink "/proc/$pid/exe")" = "$app_program" ] && stat -c %u "/proc/$pid"
  done | sort -u | xargs
}
expected_uid=$(id -u "${demo_user:-root}")
runs_as_expected() { [ "$(app_uids)" = "$expected_uid" ]; }
waits 30 runs_as_expected \
  || fail "the app runs as uid(s) \"$(app_uids)\", not $expected_uid (${demo_user:-root})"

# Found over mDNS and connected: the app's connect call reaches the streamer.
waits 60 logged "$streamer_log" "^9283 POST /device_connected" \
  || fail "the app did not connect to the streamer"
# After connecting, the app asks the streamer for a firmware update check (its answer is
# looked at once the first frame is saved, long after).
waits 60 logged "$streamer_log" "^9283 POST /device_update_check" \
  || fail "the app did not ask the streamer for an update check"
# The home page asks the cloud for its rows as the signed-in member.
waits 60 logged "$cloud_log" "^cloud GET /v1/member/(track|album|playlist|artist)/recent" \
  || fail "the cloud got no request of the home page's rows"
# The streaming services: a service's feed reaches its fake (Apple Music's home is fetched as
# soon as the streamer's login of it is read; the others as their screens open).
waits 60 logged "$cloud_log" \
  "^(apple-music GET /v1/me/recommendations|tidal GET /v2/home/feed|qobuz GET /api.json/0.2/album/getFeatured|bugs GET /open/5/chart|kugou POST /recommend/home)" \
  || fail "no streaming service's fake got a feed request"
# The linked amplifier: the app reads its state.
waits 60 logged "$streamer_log" "^amplifier GET /api/v1/" \
  || fail "the amplifier got no request"
# The DLNA server answers its description on the streamer's address (once it has started:
# on a busy machine that may take a while).
dlna_describes() { http "$app_ns" GET "$subnet.2" 8200 /rootDesc.xml | grep -q "Demo Media Server"; }
waits 60 dlna_describes || fail "the DLNA server did not answer its description"
# The Samba share lists its folders to the demo's user (with smbclient where it is installed;
# else its smbd takes connections on the share's address).
if command -v smbclient >/dev/null; then
  ip netns exec "$app_ns" smbclient -U 'orvia%demo-password' "//$subnet.4/Music" -c ls \
    2>/dev/null | grep -q "Mira Sol" || fail "the Samba share did not list its folders"
elif ! waits 20 ip netns exec "$app_ns" timeout 2 bash -c "exec 9<>/dev/tcp/$subnet.4/445" \
  2>/dev/null; then
  fail "the Samba share's smbd takes no connection"
fi

# The streamer's device record (the network test shows it) names the address the app reaches
# it at, not the loopback the fake itself is bound to.
http "$app_ns" POST "$subnet.2" 9283 /device_get_info | grep -q "\"deviceIP\":\"$subnet.2\"" \
  || fail "the streamer's device record does not name $subnet.2"

# Each control and audio-settings route of the streamer answers over the demo's network.
for route in /vu.mode.type.get /sleep.time.get /remote_equalizer_get /remote_equalizer_hw_get \
  /in.out.mode.get /input.setting.get /output.setting.get /get.fmtuner.data \
  /remote_get_source_volume_setting GET:/remote_get_connect_amp_item GET:/get_control_info \
  /device_update_check /qobuz_get_sound_quality; do
  method=POST
  [[ $route = GET:* ]] && { method=GET; route=${route#GET:}; }
  answer=$(http "$app_ns" "$method" "$subnet.2" 9283 "$route" | head -1 | tr -d '\r')
  [[ $answer = "HTTP/1."?" 200"* ]] || fail "the streamer answered $route with \"$answer\""
done

# The streamer answers a request for a library file's embedded cover art on its UDP channel,
# to port 51053 of the asking address.
art_answer=$(ip netns exec "$app_ns" timeout 10 python3 -c '
import socket, sys
answers = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
answers.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
answers.bind(("0.0.0.0", 51053))
answers.settimeout(5)
socket.socket(socket.AF_INET, socket.SOCK_DGRAM).sendto(
    "opn:0,/mnt/media_rw/usb1/Music/Blue Hours/01 Opening.flac".encode(), (sys.argv[1], 51054))
print(answers.recv(2048).decode())' "$subnet.2" 2>&1)
[[ $art_answer = *'"path":"/v1/albumarts/AbGGWA/0"'* ]] \
  || fail "the streamer gave no embedded-art answer: \"$art_answer\""

# A notification typed on the demo's standard input reaches the app, which takes it.
echo "noti app_install_finish" >&3
waits 20 logged "$streamer_log" "^noti app_install_finish: the app answered 200" \
  || fail "the typed notification did not reach the app"

# The first frame, taken once the app has settled on its screen.
waits 60 test -s "$frame" || fail "the app saved no frame"
[ -n "${ORVIA_DEMO_TEST_FRAME:-}" ] && [ -s "$frame" ] && cp "$frame" "$ORVIA_DEMO_TEST_FRAME"

# The streamer's health typed on the demo's standard input: its checks answer that it is
# unhealthy, then in standby, then well again.
health_answer() { http "$app_ns" POST "$subnet.2" 9283 /check_server | tail -1; }
answers_code() { [[ $(health_answer) = *"\"code\":\"$1\""* ]]; }
for typed in error:error sleep:SLEEP ok:OK; do
  echo "health ${typed%%:*}" >&3
  waits 20 answers_code "${typed#*:}" \
    || fail "after \"health ${typed%%:*}\" the health check answered \"$(health_answer)\""
done

# Nothing the app asked on its way there went unanswered by the demo's peers.
grep -q "deviceUpdateCheck failed" "$tmp/demo.out" \
  && fail "the streamer refused the update check: $(grep "deviceUpdateCheck" "$tmp/demo.out")"

# The end: the demo removes its namespaces, processes and folders.
kill -TERM "$demo_pid"
wait "$demo_pid" 2>/dev/null
demo_pid=""
grep -q "demo: network and profile removed" "$tmp/demo.out" || fail "the demo did not clean up"
ip netns list | grep -q -- "-$tag\b" && fail "a namespace of the demo is left: $(ip netns list)"
[ -e "$work" ] && fail "the demo's folder $work is left"
pgrep -f -- "$work" >/dev/null && fail "a process of the demo is left: $(pgrep -af -- "$work")"

if [ "$failures" -ne 0 ]; then
  echo "--- the demo's output"
  cat "$tmp/demo.out"
  exit 1
fi
echo "demo: every peer answered; nothing was left behind"
