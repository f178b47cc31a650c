"""What the server keeps while it runs: accounts, order-server sessions, orders and the mails it
would have sent. One lock guards it all; callers hold `lock` around every change."""
import hashlib
import hmac
import itertools
import secrets
import threading
import time
from dataclasses import dataclass, field

ADDRESS_FIELDS = ('salutation', 'firstname', 'lastname', 'street', 'zip', 'city', 'city_part',
                  'country', 'iso_country', 'phone', 'cellularphone', 'company_name')


def _hash_password(password, salt):
    return hashlib.pbkdf2_hmac('sha256', password.encode('utf-8'), salt, 20000).hex()


@dataclass
class Account:
    email: str
    details: dict
    sec_question: str
    sec_answer: str
    customer_id: str
    shipping_address: dict = None
    _salt: bytes = field(default_factory=lambda: secrets.token_bytes(16), repr=False)
    _password_hash: str = field(default='', repr=False)

    def set_password(self, password):
        self._salt = secrets.token_bytes(16)
        self._password_hash = _hash_password(password, self._salt)

    def check_password(self, password):
        return hmac.compare_digest(self._password_hash, _hash_password(password, self._salt))

    def public(self):
        """What the state shows: never the password."""
        return {'email': self.email, 'customer_id': self.customer_id, **self.details,
                'sec_question': self.sec_question, 'shipping_address': self.shipping_address}


@dataclass
class Session:
    ocsid: str
    keyacc_id: str
    client_name: str
    client_version: str
    opened: float = field(default_factory=time.time)
    account: str = None
    coupon: str = None
    order: str = None
    closed: str = None

    def public(self):
        return {'ocsid': self.ocsid, 'keyacc_id': self.keyacc_id, 'client_name': self.client_name,
                'client_version': self.client_version, 'account': self.account,
                'coupon': self.coupon, 'order': self.order, 'closed': self.closed}


@dataclass
class PageFile:
    name: str
    size: int
    uplid: str
    received: bool = False
    received_size: int = None
    crc32: str = None
    attempts: int = 0

    def public(self):
        return dict(self.__dict__)


@dataclass
class Order:
    ord_id: str
    ocsid: str
    account: str
    declaration: dict
    files: dict
    upload_running: bool = False
    status: str = 'declared'
    payment: dict = field(default_factory=lambda: {'state': 'none', 'query': None})
    finish_query: str = None

    @property
    def uploads_pages(self):
        return self.declaration['input_source'] == '0'

    def missing_files(self):
        return [f for f in self.files.values() if not f.received]

    def public(self):
        return {'ord_id': self.ord_id, 'ocsid': self.ocsid, 'account': self.account,
                'status': self.status, 'upload_running': self.upload_running,
                'payment': dict(self.payment), 'finish_query': self.finish_query,
                'declaration': self.declaration,
                'files': [f.public() for f in self.files.values()]}


class ServerState:
    def __init__(self, catalogue):
        self.lock = threading.RLock()
        self.catalogue = catalogue
        self.accounts = {}
        self.sessions = {}
        self.orders = {}
        self.mail = []
        self._order_numbers = itertools.count(700001)
        self._customer_numbers = itertools.count(41001)
        for entry in catalogue.accounts:
            self.add_account(entry)

    def add_account(self, entry):
        details = {k: entry.get(k, '') for k in ADDRESS_FIELDS}
        account = Account(entry['email'], details, entry.get('sec_question', ''),
                          entry.get('sec_answer', ''), str(next(self._customer_numbers)))
        account.set_password(entry['password'])
        self.accounts[entry['email'].lower()] = account
        return account

    def account(self, email):
        return self.accounts.get((email or '').lower())

    def open_session(self, keyacc_id, client_name, client_version):
        session = Session(secrets.token_hex(16), keyacc_id, client_name, client_version)
        self.sessions[session.ocsid] = session
        return session

    def new_order_number(self):
        return str(next(self._order_numbers))

    def public(self):
        return {'accounts': [a.public() for a in self.accounts.values()],
                'sessions': [s.public() for s in self.sessions.values()],
                'orders': [o.public() for o in self.orders.values()],
                'mail': list(self.mail)}
