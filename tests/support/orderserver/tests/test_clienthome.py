"""A private home pointed at the server: the "OrderServer" settings with the extra CA file, the CA
in the home's NSS database, the stored load-balancing reply, and a private folder of the programs
whose country file offers all four order options."""
import json
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest
from xml.etree import ElementTree

from localorder import clienthome
from localorder.catalogue import DATA_FOLDER

CLIENT_SETUP = os.path.join(os.path.dirname(DATA_FOLDER), 'clientsetup.py')
SHIPPED_LCC = os.path.join(DATA_FOLDER, '..', '..', '..', '..', 'resources',
                           'LangCountryCodes.txt')
INFO = {'port': 4433, 'load_balancer': '127.0.0.1:4433/xtci2.1/lb',
        'controller': '127.0.0.1:4433/xtci2.1/controller',
        'dtd_url': 'https://127.0.0.1:4433/xtci2.1/dtd'}


class ClientHomeTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.home = os.path.join(self.folder, 'home')
        ca_folder = os.path.join(self.folder, 'ca')
        os.makedirs(ca_folder, mode=0o700)
        subprocess.run(['openssl', 'req', '-x509', '-newkey', 'ec', '-pkeyopt',
                        'ec_paramgen_curve:P-256', '-nodes', '-keyout', 'ca.key', '-out',
                        'ca.pem', '-days', '1', '-subj', '/CN=Test CA', '-addext',
                        'basicConstraints=critical,CA:TRUE'], cwd=ca_folder, check=True,
                       capture_output=True)
        self.info = dict(INFO, ca_file=os.path.join(ca_folder, 'ca.pem'))

    def setup_home(self, *extra):
        result = subprocess.run([sys.executable, CLIENT_SETUP, '--info', json.dumps(self.info),
                                 '--home', self.home, *extra], capture_output=True, timeout=120,
                                env=dict(os.environ, PYTHONDONTWRITEBYTECODE='1'))
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    def test_the_home_gets_settings_ca_nss_trust_and_the_load_balancing_reply(self):
        # A profile the designer wrote before keeps its other sections.
        preferences = os.path.join(self.home, '.config', 'Jorv', 'Preferences')
        os.makedirs(preferences)
        with open(os.path.join(preferences, 'com.Jorv.json'), 'w') as file:
            json.dump({'JORVMAC': [{'_name': 'Preferences', 'UndoLevel': 10}]}, file)
        written = self.setup_home()

        with open(written['settings']) as file:
            sections = json.load(file)['JORVMAC']
        self.assertEqual(sections[0], {'_name': 'Preferences', 'UndoLevel': 10})
        self.assertEqual(sections[1], {'_name': 'OrderServer', 'LoadBalancer': INFO['load_balancer'],
                                       'Controller': INFO['controller'],
                                       'DtdURL': INFO['dtd_url'],
                                       'ExtraCertificates': written['ca_file']})
        for path in (written['settings'], written['ca_file'], written['load_balance']):
            self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), 0o600, path)
        with open(written['ca_file'], 'rb') as copy, open(self.info['ca_file'], 'rb') as ca:
            self.assertEqual(copy.read(), ca.read())

        listing = subprocess.run(['certutil', '-L', '-d', 'sql:' + written['nss_database']],
                                 capture_output=True, text=True, check=True).stdout
        self.assertIn(clienthome.CA_NICKNAME, listing)

        reply = ElementTree.parse(written['load_balance']).getroot()
        content = reply.find('content')
        self.assertEqual(content[0].text, INFO['controller'])
        self.assertEqual(content.find('xtci_servers/xtci_server/url').text, INFO['load_balancer'])

        again = self.setup_home()
        with open(again['settings']) as file:
            self.assertEqual(len(json.load(file)['JORVMAC']), 2)

    def test_the_private_programs_folder_offers_all_four_order_options(self):
        source = os.path.join(self.folder, 'bin')
        os.makedirs(source)
        shutil.copy(SHIPPED_LCC, source)
        with open(os.path.join(source, 'JorvDesigner'), 'w') as file:
            file.write('the designer')
        open(os.path.join(source, 'JorvOrderingWeb.so'), 'w').close()
        target = os.path.join(self.folder, 'programs')
        self.setup_home('--programs-from', source, '--programs-to', target)
        # The designer lies in the folder itself (it takes its executable's folder as its own).
        self.assertFalse(os.path.islink(os.path.join(target, 'JorvDesigner')))
        with open(os.path.join(target, 'JorvDesigner')) as file:
            self.assertEqual(file.read(), 'the designer')
        self.assertEqual(os.readlink(os.path.join(target, 'JorvOrderingWeb.so')),
                         os.path.join(source, 'JorvOrderingWeb.so'))
        self.assertFalse(os.path.islink(os.path.join(target, 'LangCountryCodes.txt')))
        with open(os.path.join(target, 'LangCountryCodes.txt'), newline='') as file:
            lines = file.read().split('\r\n')
        with open(SHIPPED_LCC, newline='') as file:
            shipped = file.read().split('\r\n')
        marker = shipped.index('-2')
        self.assertEqual(lines[:marker + 1], shipped[:marker + 1])
        self.assertEqual(lines[marker + 1:], ['https://', 'CC', 'CM', 'FC', 'FM'])

    def test_the_description_names_the_account_and_every_coupon(self):
        text = clienthome.describe()
        for word in ('anna.berg@example.org', 'VALUE500', 'PERCENT10', 'FREECOPY', 'SPRING2007',
                     'SAVE-5%'):
            self.assertIn(word, text)
