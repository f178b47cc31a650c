"""Starting and stopping the server: state folder, certificates, socket, the first JSON line."""
import argparse
import json
import os
import shutil
import signal
import ssl
import stat
import sys
import tempfile
from dataclasses import dataclass

from .catalogue import DATA_FOLDER, Catalogue
from .certificates import FAULTS, make_certificates
from .faults import FaultScript
from .httpd import OrderServer
from .protocol import Addresses, Protocol
from .recorder import Recorder
from .state import ServerState


@dataclass
class RunningServer:
    server: OrderServer
    info: dict
    state_folder: str
    own_state_folder: bool

    def close(self, keep_state=False):
        self.server.server_close()
        if self.own_state_folder and not keep_state:
            shutil.rmtree(self.state_folder, ignore_errors=True)


def _private_folder(path):
    """The state folder: made 0700, or an existing folder of this user made 0700."""
    if path is None:
        return tempfile.mkdtemp(prefix='jorv-orderserver-'), True
    os.makedirs(path, mode=0o700, exist_ok=True)
    info = os.lstat(path)
    if not stat.S_ISDIR(info.st_mode) or info.st_uid != os.getuid():
        raise SystemExit(f'orderserver: {path} is not a folder of this user')
    os.chmod(path, 0o700)
    return os.path.abspath(path), False


def start(port=0, state_folder=None, certificate_fault=None, data_folder=DATA_FOLDER,
          verbose=False):
    """Makes the certificates and binds the socket; the caller runs serve_forever()."""
    folder, own = _private_folder(state_folder)
    try:
        tls_folder = os.path.join(folder, 'tls')
        os.makedirs(tls_folder, mode=0o700, exist_ok=True)
        certificates = make_certificates(tls_folder, certificate_fault)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.minimum_version = ssl.TLSVersion.TLSv1_2
        context.load_cert_chain(certificates.certificate_file, certificates.key_file)
        state = ServerState(Catalogue(data_folder))
        addresses = Addresses(port)
        protocol = Protocol(state, addresses)
        server = OrderServer(port, context, protocol, Recorder(folder), FaultScript(), folder,
                             verbose)
        addresses.port = server.server_address[1]
    except BaseException:
        if own:
            shutil.rmtree(folder, ignore_errors=True)
        raise
    info = {'port': addresses.port, 'ca_file': certificates.ca_file, 'state_folder': folder,
            'pid': os.getpid(), 'origin': addresses.origin,
            'load_balancer': addresses.load_balancer, 'controller': addresses.controller,
            'dtd_url': addresses.dtd, 'certificate_fault': certificate_fault}
    return RunningServer(server, info, folder, own)


def _stop(_signal, _frame):
    raise SystemExit(0)


def main(argv=None):
    parser = argparse.ArgumentParser(
        prog='orderserver', description='The local order server for tests and trials: TLS on '
        '127.0.0.1; prints one JSON line (port, CA file, state folder) when it is up.')
    parser.add_argument('--port', type=int, default=0, help='port to listen on (default: free)')
    parser.add_argument('--state', help='state folder (default: a new private temporary one, '
                        'removed at the end)')
    parser.add_argument('--certificate-fault', choices=FAULTS,
                        help='serve a certificate the client must refuse')
    parser.add_argument('--data', default=DATA_FOLDER, help='folder of the server\'s data')
    parser.add_argument('--sink', action='store_true',
                        help='take pages without keeping them (benchmarks)')
    parser.add_argument('--verbose', action='store_true', help='log requests on stderr')
    arguments = parser.parse_args(argv)
    # A stop may come at any moment from here on; start() and the loop below clean up after it.
    signal.signal(signal.SIGTERM, _stop)
    signal.signal(signal.SIGINT, _stop)
    try:
        running = start(arguments.port, arguments.state, arguments.certificate_fault,
                        arguments.data, arguments.verbose)
    except (OSError, RuntimeError) as error:
        print(f'orderserver: {error}', file=sys.stderr)
        return 1
    try:
        running.server.recorder.sink = arguments.sink
        print(json.dumps(running.info), flush=True)
        running.server.serve_forever(poll_interval=0.2)
    except SystemExit:
        pass
    finally:
        running.close()
    return 0
