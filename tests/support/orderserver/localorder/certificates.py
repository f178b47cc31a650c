"""The server's throw-away certificates, made with openssl (run without a shell) in its state
folder: a CA that the client is told to trust and a certificate for 127.0.0.1 and localhost
signed by it. Certificate faults make a certificate the client must refuse instead."""
import os
import secrets
import subprocess
import time
from dataclasses import dataclass

FAULTS = ('wrong-name', 'expired', 'unknown-ca')
_CA_CONFIG = """[ca]
default_ca = local_ca
[local_ca]
database = index.txt
new_certs_dir = .
serial = serial
default_md = sha256
policy = any_name
unique_subject = no
copy_extensions = none
[any_name]
commonName = supplied
"""


class CertificateError(RuntimeError):
    pass


@dataclass
class ServerCertificates:
    ca_file: str
    certificate_file: str
    key_file: str


def _openssl(folder, *arguments):
    try:
        result = subprocess.run(['openssl', *arguments], cwd=folder, stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    except FileNotFoundError:
        raise CertificateError('openssl is needed to make the certificates and is not installed')
    if result.returncode != 0:
        raise CertificateError(f'openssl {arguments[0]} failed: '
                               + result.stdout.decode('utf-8', 'replace'))


def _write(path, text):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, 'w') as file:
        file.write(text)


def _make_ca(folder, name, subject):
    _openssl(folder, 'req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:P-256',
             '-nodes', '-keyout', f'{name}.key', '-out', f'{name}.pem', '-days', '3',
             '-subj', subject, '-addext', 'basicConstraints=critical,CA:TRUE',
             '-addext', 'keyUsage=critical,keyCertSign,cRLSign')


_SERVER_EXTENSIONS = ('basicConstraints=critical,CA:FALSE', 'keyUsage=critical,digitalSignature',
                      'extendedKeyUsage=serverAuth')


def _sign(folder, ca, names):
    """The server's key and certificate, signed by the CA in one run."""
    extensions = [*_SERVER_EXTENSIONS, 'subjectAltName=' + ','.join(names)]
    _openssl(folder, 'req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:P-256',
             '-nodes', '-keyout', 'server.key', '-out', 'server.pem', '-days', '2',
             '-subj', '/CN=' + names[0].split(':', 1)[1], '-CA', f'{ca}.pem', '-CAkey',
             f'{ca}.key', *[a for e in extensions for a in ('-addext', e)])


def _sign_dated(folder, ca, names, start, end):
    """As _sign, with a validity of the caller's choice (the CA tool is the one that takes
    dates in the past)."""
    _write(os.path.join(folder, 'index.txt'), '')
    _write(os.path.join(folder, 'serial'), secrets.token_hex(8).upper() + '\n')
    _write(os.path.join(folder, 'ca.cnf'), _CA_CONFIG)
    _write(os.path.join(folder, 'server.ext'),
           '\n'.join([*_SERVER_EXTENSIONS, 'subjectAltName=' + ','.join(names)]) + '\n')
    _openssl(folder, 'req', '-new', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:P-256',
             '-nodes', '-keyout', 'server.key', '-out', 'server.csr',
             '-subj', '/CN=' + names[0].split(':', 1)[1])
    _openssl(folder, 'ca', '-batch', '-notext', '-config', 'ca.cnf', '-cert', f'{ca}.pem',
             '-keyfile', f'{ca}.key', '-in', 'server.csr', '-out', 'server.pem',
             '-startdate', start, '-enddate', end, '-extfile', 'server.ext')


def _asn1_time(seconds):
    return time.strftime('%Y%m%d%H%M%SZ', time.gmtime(seconds))


def make_certificates(folder, fault=None):
    """Makes the CA and the server certificate in the folder (which must exist, 0700)."""
    if fault is not None and fault not in FAULTS:
        raise CertificateError(f'unknown certificate fault {fault}; known: {", ".join(FAULTS)}')
    _make_ca(folder, 'ca', '/CN=Jorv local order server CA')
    signer = 'ca'
    if fault == 'unknown-ca':
        _make_ca(folder, 'other-ca', '/CN=Jorv unknown CA')
        signer = 'other-ca'
    names = ['DNS:wrong.invalid'] if fault == 'wrong-name' else ['IP:127.0.0.1', 'DNS:localhost']
    if fault == 'expired':
        now = time.time()
        _sign_dated(folder, signer, names, _asn1_time(now - 3 * 86400), _asn1_time(now - 86400))
    else:
        _sign(folder, signer, names)
    return ServerCertificates(os.path.join(folder, 'ca.pem'), os.path.join(folder, 'server.pem'),
                              os.path.join(folder, 'server.key'))
