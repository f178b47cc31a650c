"""The server as the tests and `scripts/orderserver` run it: one JSON line when it is up, a
private state folder, TLS on 127.0.0.1 only with a CA of its own, stopped by its process id; and
the certificate faults a client must refuse."""
import json
import os
import select
import shutil
import signal
import socket
import ssl
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from localorder import main

SERVER = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                      'orderserver.py')


def first_line(process, seconds=30):
    ready, _w, _x = select.select([process.stdout], [], [], seconds)
    if not ready:
        raise AssertionError('the server printed no line')
    return json.loads(process.stdout.readline())


def handshake(port, context):
    with socket.create_connection(('127.0.0.1', port), timeout=30) as plain:
        with context.wrap_socket(plain, server_hostname='127.0.0.1') as connection:
            return connection.version()


class ServerProcessTest(unittest.TestCase):
    def start(self, *arguments):
        process = subprocess.Popen([sys.executable, SERVER, *arguments], stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, env=dict(os.environ,
                                                                    PYTHONDONTWRITEBYTECODE='1'))
        self.addCleanup(self.stop, process)
        return process, first_line(process)

    @staticmethod
    def stop(process):
        if process.poll() is None:
            process.kill()
        process.wait(30)
        process.stdout.close()
        process.stderr.close()

    def test_the_first_line_names_port_ca_and_a_private_state_folder(self):
        process, info = self.start()
        self.assertEqual(info['pid'], process.pid)
        self.assertEqual(info['origin'], f'https://127.0.0.1:{info["port"]}')
        self.assertEqual(info['controller'], f'127.0.0.1:{info["port"]}/xtci2.1/controller')
        self.assertEqual(stat.S_IMODE(os.stat(info['state_folder']).st_mode), 0o700)
        self.assertTrue(info['ca_file'].startswith(info['state_folder'] + os.sep))
        self.assertTrue(handshake(info['port'], ssl.create_default_context(
            cafile=info['ca_file'])).startswith('TLS'))
        with self.assertRaises(ssl.SSLCertVerificationError):
            handshake(info['port'], ssl.create_default_context())

        os.kill(info['pid'], signal.SIGTERM)
        self.assertEqual(process.wait(30), 0)
        self.assertFalse(os.path.exists(info['state_folder']))
        self.assertEqual(process.stdout.read(), b'')

    def test_a_state_folder_given_is_kept(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder, True)
        state = os.path.join(folder, 'state')
        process, info = self.start('--state', state)
        self.assertEqual(info['state_folder'], state)
        os.kill(info['pid'], signal.SIGTERM)
        self.assertEqual(process.wait(30), 0)
        self.assertTrue(os.path.exists(os.path.join(state, 'tls', 'ca.pem')))

    def test_a_port_in_use_is_reported(self):
        with socket.socket() as taken:
            taken.bind(('127.0.0.1', 0))
            taken.listen()
            process = subprocess.run([sys.executable, SERVER, '--port',
                                      str(taken.getsockname()[1])],
                                     capture_output=True, timeout=60)
        self.assertEqual(process.returncode, 1)
        self.assertEqual(process.stdout, b'')
        self.assertIn(b'orderserver:', process.stderr)


class CertificateFaultTest(unittest.TestCase):
    def test_each_certificate_fault_is_refused_by_a_client_that_trusts_the_ca(self):
        rows = [(None, None),
                ('wrong-name', 'IP address mismatch'),
                ('expired', 'certificate has expired'),
                ('unknown-ca', 'unable to get local issuer certificate')]
        for fault, message in rows:
            with self.subTest(fault=fault):
                running = main.start(certificate_fault=fault)
                self.assertEqual(running.server.server_address[0], '127.0.0.1')
                thread = threading.Thread(target=running.server.serve_forever,
                                          kwargs={'poll_interval': 0.05}, daemon=True)
                thread.start()
                try:
                    context = ssl.create_default_context(cafile=running.info['ca_file'])
                    if message is None:
                        handshake(running.info['port'], context)
                        continue
                    with self.assertRaises(ssl.SSLCertVerificationError) as refused:
                        handshake(running.info['port'], context)
                    self.assertIn(message, refused.exception.verify_message)
                    # The server notes the refused handshake in its own thread.
                    deadline = time.monotonic() + 30
                    while not running.server.recorder.handshake_failures \
                            and time.monotonic() < deadline:
                        time.sleep(0.01)
                    self.assertTrue(running.server.recorder.handshake_failures)
                finally:
                    running.server.shutdown()
                    running.close()
                    thread.join(30)
