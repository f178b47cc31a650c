"""Pointing a private home at a running server, as a test or `scripts/orderserver --designer`
does before the designer starts: the order-server settings and the extra CA file the ordering
client reads, the CA in the home's NSS database for the web views (made with certutil), the
load-balancing reply stored where the client keeps it, and optionally a private folder of the
programs whose "LangCountryCodes.txt" offers all four order options."""
import json
import os
import shutil
import subprocess
import tempfile

from . import protocol
from .catalogue import Catalogue

SECTION = 'OrderServer'
PROFILE_DOMAIN = 'com.Jorv'
PROFILE_VALUE = 'JORVMAC'
CA_NICKNAME = 'Jorv local order server CA'
ORDER_OPTIONS = ('https://', 'CC', 'CM', 'FC', 'FM')


class ClientHomeError(RuntimeError):
    pass


def _private_folder(path):
    os.makedirs(path, mode=0o700, exist_ok=True)
    os.chmod(path, 0o700)
    return path


def _write_private(path, data):
    """Writes a file 0600 through a temporary file in the same folder."""
    fd, temporary = tempfile.mkstemp(dir=os.path.dirname(path), prefix='.tmp-')
    try:
        with os.fdopen(fd, 'wb') as file:
            file.write(data)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def settings_entries(info, ca_file):
    return {'LoadBalancer': info['load_balancer'], 'Controller': info['controller'],
            'DtdURL': info['dtd_url'], 'ExtraCertificates': ca_file}


def write_settings(config_home, info, ca_source):
    """The per-user section "OrderServer" of the designer's profile and its extra CA file."""
    folder = _private_folder(os.path.join(config_home, 'Jorv'))
    ca_file = os.path.join(folder, 'OrderServerCA.pem')
    with open(ca_source, 'rb') as file:
        _write_private(ca_file, file.read())
    preferences = _private_folder(os.path.join(folder, 'Preferences'))
    path = os.path.join(preferences, PROFILE_DOMAIN + '.json')
    domain = {}
    if os.path.exists(path):
        with open(path, encoding='utf-8') as file:
            domain = json.load(file)
        if not isinstance(domain, dict):
            raise ClientHomeError(f'{path} is not a preferences domain')
    sections = domain.setdefault(PROFILE_VALUE, [])
    if not isinstance(sections, list):
        raise ClientHomeError(f'{path} holds no profile')
    section = next((s for s in sections if isinstance(s, dict)
                    and str(s.get('_name', '')).lower() == SECTION.lower()), None)
    if section is None:
        section = {'_name': SECTION}
        sections.append(section)
    section.update(settings_entries(info, ca_file))
    _write_private(path, (json.dumps(domain, indent=1, ensure_ascii=False) + '\n').encode())
    return path, ca_file


def trust_in_nss(home, ca_file, certutil='certutil'):
    """Adds the CA to the home's NSS database (made when missing), which the web views read."""
    database = 'sql:' + _private_folder(os.path.join(home, '.pki', 'nssdb'))
    folder = database[len('sql:'):]

    def run(*arguments, check=True):
        try:
            result = subprocess.run([certutil, *arguments, '-d', database],
                                    stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT, timeout=60)
        except FileNotFoundError:
            raise ClientHomeError('certutil (package libnss3-tools) is needed to trust the '
                                  'server in the web views and is not installed')
        if check and result.returncode != 0:
            raise ClientHomeError(f'certutil {arguments[0]} failed: '
                                  + result.stdout.decode('utf-8', 'replace'))
        return result

    if not os.path.exists(os.path.join(folder, 'cert9.db')):
        run('-N', '--empty-password')
    run('-D', '-n', CA_NICKNAME, check=False)
    run('-A', '-n', CA_NICKNAME, '-t', 'C,,', '-i', ca_file)
    return folder


def store_load_balance(data_home, info):
    """The load-balancing reply in the per-user "Backup" folder, where the client looks first."""
    backup = _private_folder(os.path.join(_private_folder(os.path.join(data_home, 'Jorv')),
                                          'Backup'))
    addresses = protocol.Addresses(info['port'])
    path = os.path.join(backup, 'LoadBalance.xml')
    _write_private(path, protocol.load_balance_reply(addresses).bytes())
    return path


def order_options_file(shipped_text):
    """The shipped "LangCountryCodes.txt" with its order options replaced by all four."""
    lines = shipped_text.split('\n')
    marker = next((i for i, line in enumerate(lines) if line.strip('\r\n, ') == '-2'), None)
    if marker is None:
        raise ClientHomeError('LangCountryCodes.txt has no option list marker "-2"')
    return '\r\n'.join([line.rstrip('\r') for line in lines[:marker + 1]] + list(ORDER_OPTIONS))


# The programs that are started from the private folder. A program takes the folder its executable
# lies in as its own (a symbolic link leads it back to the build's), so these are linked hard, or
# copied where the two folders lie on different file systems.
STARTED_PROGRAMS = ('JorvDesigner',)


def private_programs_folder(source, target):
    """A folder of the programs that links every entry of `source` except its country and option
    file, which is written anew with all four order options; the designer lies in it itself."""
    if os.path.lexists(target):
        raise ClientHomeError(f'{target} exists already')
    os.makedirs(target, mode=0o755)
    for name in sorted(os.listdir(source)):
        if name == 'LangCountryCodes.txt':
            continue
        if name in STARTED_PROGRAMS:
            try:
                os.link(os.path.join(source, name), os.path.join(target, name))
            except OSError:
                shutil.copy2(os.path.join(source, name), os.path.join(target, name))
        else:
            os.symlink(os.path.join(source, name), os.path.join(target, name))
    with open(os.path.join(source, 'LangCountryCodes.txt'), encoding='utf-8') as file:
        text = order_options_file(file.read())
    with open(os.path.join(target, 'LangCountryCodes.txt'), 'w', encoding='utf-8',
              newline='') as file:
        file.write(text)
    return target


def describe(data_folder=None):
    """What a person trying the ordering needs: the account and the coupon codes."""
    catalogue = Catalogue(data_folder) if data_folder else Catalogue()
    lines = ['Account of the local order server:']
    for account in catalogue.accounts:
        lines.append(f'  e-mail {account["email"]}   password {account["password"]}   '
                     f'security answer {account["sec_answer"]}')
    lines.append('Coupon codes:')
    for code, coupon in catalogue.coupons.items():
        lines.append(f'  {code:<12} {coupon["type"]:<8} {coupon.get("note", "")}')
    examples = catalogue.coupon_examples
    lines.append(f'  {examples["malformed_example"]:<12} malformed (70)')
    lines.append(f'  {examples["unknown_example"]:<12} unknown (70)')
    lines.append('Collection points: postcodes ' +
                 ', '.join(l['zip'] for l in catalogue.locations) + ' (or "all")')
    return '\n'.join(lines)


def point_client(info, home, config_home=None, data_home=None, certutil='certutil'):
    """Everything a home needs to order from the server; answers the paths written."""
    config_home = config_home or os.path.join(home, '.config')
    data_home = data_home or os.path.join(home, '.local', 'share')
    settings, ca_file = write_settings(config_home, info, info['ca_file'])
    return {'settings': settings, 'ca_file': ca_file,
            'nss_database': trust_in_nss(home, ca_file, certutil),
            'load_balance': store_load_balance(data_home, info)}


def remove_tree(path):
    shutil.rmtree(path, ignore_errors=True)
