#!/usr/bin/env bash
# Runs a test area in a network namespace of its own, with only its loopback interface, brought
# up: own_network.sh <program> [arguments...]. The whole-app areas bind the streamer's fixed
# notification ports on every address; each in a namespace of its own, they no longer meet
# there and need not take turns. (Nothing of such an area reaches beyond this machine anyway:
# its fakes, labs and proxies are all on loopback or in namespaces it makes itself.) The web
# engine's areas run so too: there no other area's lab changes the interfaces they see.
set -eu
exec unshare --net -- /bin/sh -c 'ip link set lo up && exec "$@"' own_network "$@"
