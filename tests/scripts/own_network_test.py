#!/usr/bin/env python3
"""tests/support/own_network.sh: an area in a network of its own binds a port this machine's
network holds, reaches its own loopback, and ends as the area ends."""

import pathlib
import socket
import subprocess
import sys
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[1] / "support" / "own_network.sh"

# A stand-in area: binds the port on every address, then answers itself over loopback.
AREA = """
import socket, sys
port, status = int(sys.argv[1]), int(sys.argv[2])
server = socket.socket()
server.bind(("0.0.0.0", port))
server.listen()
client = socket.create_connection(("127.3.4.5", port), timeout=10)
server.accept()[0].sendall(b"own")
print(client.recv(3).decode(), sys.argv[3])
sys.exit(status)
"""


def namespaces_available():
    return subprocess.run(["unshare", "--net", "--", "ip", "link", "set", "lo", "up"],
                          capture_output=True).returncode == 0


@unittest.skipUnless(namespaces_available(), "this machine lets the tests make no network namespace")
class OwnNetworkTest(unittest.TestCase):
    def test_the_area_binds_what_this_network_holds_and_ends_as_it_ends(self):
        held = socket.socket()
        held.bind(("0.0.0.0", 0))
        held.listen()
        port = held.getsockname()[1]
        try:
            for status in (0, 3):
                with self.subTest(status=status):
                    done = subprocess.run(
                        [str(SCRIPT), sys.executable, "-c", AREA, str(port), str(status),
                         "an argument with spaces"],
                        capture_output=True, text=True, timeout=60)
                    self.assertEqual(done.returncode, status, done.stderr)
                    self.assertEqual(done.stdout, "own an argument with spaces\n")
        finally:
            held.close()


if __name__ == "__main__":
    unittest.main()
