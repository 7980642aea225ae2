#!/usr/bin/env bash
# A private network for discovery tests: a network namespace joined to this machine by a veth
# pair, on a /24 of the benchmarking range 198.18.0.0/15 that no real network uses. Nothing
# sent into it leaves the machine.
#
#   netns_lab.sh up NS HOST_IF NS_IF SUBNET HOST_OCTETS...
#       SUBNET is the first three octets ("198.18.77"). The host side gets SUBNET.1 and each
#       SUBNET.<octet> given, the namespace SUBNET.2. Every other address of the /24 answers
#       inside the namespace, so a connection to it is refused at once instead of waiting for
#       an ARP reply that never comes. A subnet that another lab holds is refused with
#       exit code 3 ("subnet in use").
#   netns_lab.sh pair NS_A IF_A NS_B IF_B SUBNET
#       Two namespaces joined by a veth pair and to nothing else (two machines on a LAN of
#       their own): NS_A gets SUBNET.1 on IF_A, NS_B gets SUBNET.2 on IF_B. In each, the rest
#       of the /24 answers locally as with "up", and multicast (mDNS) goes out over the pair.
#   netns_lab.sh avahi NS DIR NAME TYPE PORT TXT...
#       Starts avahi-daemon (with a private D-Bus) in the namespace and publishes one service
#       with avahi-publish. Waits until the service is registered.
#   netns_lab.sh daemon DIR INTERFACES
#       Starts avahi-daemon (with a private D-Bus at DIR/bus) in this namespace, for INTERFACES
#       (comma-separated), publishing nothing. Waits until it runs.
#   netns_lab.sh stop DIR
#       Stops what "daemon" (or "avahi") started with DIR.
#   netns_lab.sh down NS DIR
#       Stops everything started in the namespace and deletes it (with its veth pair).
set -euo pipefail

cmd=${1:?command}
shift

# start_daemon DIR INTERFACES [RUNNER...]: a private system bus at DIR/bus and avahi-daemon on
# it, for INTERFACES (comma-separated), run through RUNNER (e.g. "ip netns exec NS"; none: this
# namespace). Their pids go to DIR/dbus.pid and DIR/avahi.pid.
start_daemon() {
    local dir=$1 interfaces=$2
    shift 2
    mkdir -p "$dir/avahi" /run/avahi-daemon
    cat >"$dir/dbus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$dir/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
CONF
    cat >"$dir/avahi/avahi-daemon.conf" <<CONF
[server]
host-name=orvia-peer-$$
domain-name=local
use-ipv4=yes
use-ipv6=no
allow-interfaces=$interfaces
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
publish-aaaa-on-ipv4=no
[reflector]
enable-reflector=no
CONF
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/bus"
    "$@" dbus-daemon --config-file="$dir/dbus.conf" --fork --print-pid >"$dir/dbus.pid"
    # Its own mount namespace, so that its pid file cannot meet another daemon's.
    "$@" unshare -m sh -c \
        "mount -t tmpfs tmpfs /run/avahi-daemon && exec avahi-daemon --no-drop-root --no-chroot --no-rlimits -f '$dir/avahi/avahi-daemon.conf'" \
        >"$dir/avahi.log" 2>&1 &
    echo $! >"$dir/avahi.pid"
}

case "$cmd" in
up)
    ns=$1 host_if=$2 ns_if=$3 subnet=$4
    shift 4
    # Labs of tests run side by side pick their subnets at random: under the lock, one that
    # another lab holds is refused (exit 3), and the caller picks again. Two labs on one subnet
    # would each route to the other's namespace.
    exec 9>/run/orvia-netns-lab.lock
    flock 9
    if ip -o -4 addr show | grep -qF "inet $subnet."; then
        echo "subnet in use: $subnet" >&2
        exit 3
    fi
    ip netns add "$ns"
    ip link add "$host_if" type veth peer name "$ns_if"
    ip link set "$ns_if" netns "$ns"
    ip addr add "$subnet.1/24" dev "$host_if"
    for octet in "$@"; do
        ip addr add "$subnet.$octet/32" dev "$host_if"
    done
    ip link set "$host_if" up
    ip netns exec "$ns" ip link set lo up
    ip netns exec "$ns" ip addr add "$subnet.2/24" dev "$ns_if"
    ip netns exec "$ns" ip link set "$ns_if" up
    # The rest of the /24 is local to the namespace; the host side's own addresses are not.
    ip netns exec "$ns" ip route add local "$subnet.0/24" dev lo table local
    for octet in 1 "$@"; do
        ip netns exec "$ns" ip route add "$subnet.$octet/32" dev "$ns_if" table local
    done
    ;;
pair)
    ns_a=$1 if_a=$2 ns_b=$3 if_b=$4 subnet=$5
    ip netns add "$ns_a"
    ip netns add "$ns_b"
    # Made inside the namespaces, so the names never meet this machine's own interfaces.
    ip -n "$ns_a" link add "$if_a" type veth peer name "$if_b" netns "$ns_b"
    for side in "$ns_a $if_a 1 2" "$ns_b $if_b 2 1"; do
        read -r ns dev own peer <<<"$side"
        ip -n "$ns" link set lo up
        ip -n "$ns" addr add "$subnet.$own/24" dev "$dev"
        ip -n "$ns" link set "$dev" up
        ip -n "$ns" route add local "$subnet.0/24" dev lo table local
        ip -n "$ns" route add "$subnet.$peer/32" dev "$dev" table local
        ip -n "$ns" route add 224.0.0.0/4 dev "$dev"
    done
    ;;
avahi)
    ns=$1 dir=$2 name=$3 type=$4 port=$5
    shift 5
    ns_if=$(ip netns exec "$ns" ip -o link show | awk -F': ' '$2 != "lo" {sub(/@.*/, "", $2); print $2; exit}')
    start_daemon "$dir" "$ns_if" ip netns exec "$ns"
    # The daemon takes its bus name a moment after it starts: publish until it is there.
    for _ in $(seq 1 50); do
        ip netns exec "$ns" avahi-publish -s "$name" "$type" "$port" "$@" >"$dir/publish.log" 2>&1 &
        publisher=$!
        echo $publisher >"$dir/publish.pid"
        for _ in $(seq 1 20); do
            if grep -q "Established" "$dir/publish.log" 2>/dev/null; then
                exit 0
            fi
            if ! kill -0 "$publisher" 2>/dev/null; then
                break
            fi
            sleep 0.1
        done
        kill "$publisher" 2>/dev/null || true
        wait "$publisher" 2>/dev/null || true
        sleep 0.2
    done
    echo "avahi did not publish the service:" >&2
    cat "$dir/avahi.log" "$dir/publish.log" >&2 || true
    exit 1
    ;;
daemon)
    dir=$1 interfaces=$2
    start_daemon "$dir" "$interfaces"
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/bus"
    # Running once it answers on its bus.
    for _ in $(seq 1 100); do
        if dbus-send --system --print-reply --dest=org.freedesktop.Avahi / \
            org.freedesktop.Avahi.Server.GetState 2>/dev/null | grep -q "int32 2"; then
            exit 0
        fi
        sleep 0.1
    done
    echo "avahi-daemon did not come up:" >&2
    cat "$dir/avahi.log" >&2 || true
    exit 1
    ;;
stop)
    dir=$1
    for file in "$dir"/*.pid; do
        [ -f "$file" ] || continue
        kill "$(cat "$file")" 2>/dev/null || true
        rm -f "$file"
    done
    ;;
down)
    ns=$1 dir=${2:-}
    if ip netns list | grep -qw "$ns"; then
        for pid in $(ip netns pids "$ns" 2>/dev/null); do
            kill "$pid" 2>/dev/null || true
        done
        sleep 0.2
        for pid in $(ip netns pids "$ns" 2>/dev/null); do
            kill -9 "$pid" 2>/dev/null || true
        done
        ip netns delete "$ns"
    fi
    if [ -n "$dir" ] && [ -d "$dir" ]; then
        rm -rf "$dir"
    fi
    ;;
*)
    echo "unknown command $cmd" >&2
    exit 2
    ;;
esac
